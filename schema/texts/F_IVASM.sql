-- F_IvasM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_IVASM', 1, 'F_IvasM', 'CAPTION', 'Tipos de IVA'),
    ('F_IVASM', 1, 'B_Esborrar', 'CAPTION', 'Eliminar'),
    ('F_IVASM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_IVASM', 1, 'G_IvasM.0', 'CAPTION', 'Código'),
    ('F_IVASM', 1, 'G_IvasM.1', 'CAPTION', 'Descripción'),
    ('F_IVASM', 1, 'G_IvasM.2', 'CAPTION', '% IVA'),
    ('F_IVASM', 1, 'G_IvasM.3', 'CAPTION', '% RE'),
    ('F_IVASM', 2, 'F_IvasM', 'CAPTION', 'VAT Types'),
    ('F_IVASM', 2, 'B_Esborrar', 'CAPTION', 'Delete'),
    ('F_IVASM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_IVASM', 2, 'G_IvasM.0', 'CAPTION', 'Code'),
    ('F_IVASM', 2, 'G_IvasM.1', 'CAPTION', 'Description'),
    ('F_IVASM', 2, 'G_IvasM.2', 'CAPTION', '% VAT'),
    ('F_IVASM', 2, 'G_IvasM.3', 'CAPTION', '% Surcharge');
