-- F_MarquesM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_MARQUESM', 1, 'F_MarquesM', 'CAPTION', 'Marcas'),
    ('F_MARQUESM', 1, 'B_Esborrar', 'CAPTION', 'Eliminar'),
    ('F_MARQUESM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_MARQUESM', 1, 'G_MarquesM.0', 'CAPTION', 'Marca'),
    ('F_MARQUESM', 1, 'G_MarquesM.1', 'CAPTION', 'Descripción'),
    ('F_MARQUESM', 2, 'F_MarquesM', 'CAPTION', 'Brands'),
    ('F_MARQUESM', 2, 'B_Esborrar', 'CAPTION', 'Delete'),
    ('F_MARQUESM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_MARQUESM', 2, 'G_MarquesM.0', 'CAPTION', 'Brand'),
    ('F_MARQUESM', 2, 'G_MarquesM.1', 'CAPTION', 'Description');
