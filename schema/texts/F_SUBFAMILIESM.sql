-- F_SubfamiliesM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_SUBFAMILIESM', 1, 'F_SubfamiliesM', 'CAPTION', 'Subfamilias'),
    ('F_SUBFAMILIESM', 1, 'B_Esborrar', 'CAPTION', 'Eliminar'),
    ('F_SUBFAMILIESM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_SUBFAMILIESM', 1, 'G_SubfamiliesM.0', 'CAPTION', 'Subfamilia'),
    ('F_SUBFAMILIESM', 1, 'G_SubfamiliesM.1', 'CAPTION', 'Descripción'),
    ('F_SUBFAMILIESM', 2, 'F_SubfamiliesM', 'CAPTION', 'Subfamilies'),
    ('F_SUBFAMILIESM', 2, 'B_Esborrar', 'CAPTION', 'Delete'),
    ('F_SUBFAMILIESM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_SUBFAMILIESM', 2, 'G_SubfamiliesM.0', 'CAPTION', 'Subfamily'),
    ('F_SUBFAMILIESM', 2, 'G_SubfamiliesM.1', 'CAPTION', 'Description');
