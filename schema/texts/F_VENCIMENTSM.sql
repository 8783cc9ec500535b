-- F_VencimentsM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_VENCIMENTSM', 1, 'F_VencimentsM', 'CAPTION', 'Vencimientos'),
    ('F_VENCIMENTSM', 1, 'B_EsborrarVenciment', 'CAPTION', 'Eliminar'),
    ('F_VENCIMENTSM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_VENCIMENTSM', 1, 'G_VencimentsM.0', 'CAPTION', 'Código'),
    ('F_VENCIMENTSM', 1, 'G_VencimentsM.1', 'CAPTION', 'Descripción'),
    ('F_VENCIMENTSM', 1, 'G_VencimentsM.2', 'CAPTION', 'Días'),
    ('F_VENCIMENTSM', 1, 'G_VencimentsM.3', 'CAPTION', 'Plazos'),
    ('F_VENCIMENTSM', 1, 'G_VencimentsM.4', 'CAPTION', 'Forma de Pago'),
    ('F_VENCIMENTSM', 2, 'F_VencimentsM', 'CAPTION', 'Payment Terms'),
    ('F_VENCIMENTSM', 2, 'B_EsborrarVenciment', 'CAPTION', 'Delete'),
    ('F_VENCIMENTSM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_VENCIMENTSM', 2, 'G_VencimentsM.0', 'CAPTION', 'Code'),
    ('F_VENCIMENTSM', 2, 'G_VencimentsM.1', 'CAPTION', 'Description'),
    ('F_VENCIMENTSM', 2, 'G_VencimentsM.2', 'CAPTION', 'Days'),
    ('F_VENCIMENTSM', 2, 'G_VencimentsM.3', 'CAPTION', 'Instalments'),
    ('F_VENCIMENTSM', 2, 'G_VencimentsM.4', 'CAPTION', 'Payment Method');
