-- F_FamiliesM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_FAMILIESM', 1, 'F_FamiliesM', 'CAPTION', 'Familias'),
    ('F_FAMILIESM', 1, 'B_Esborrar', 'CAPTION', 'Eliminar'),
    ('F_FAMILIESM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_FAMILIESM', 1, 'G_FamiliesM.0', 'CAPTION', 'Familia'),
    ('F_FAMILIESM', 1, 'G_FamiliesM.1', 'CAPTION', 'Descripción'),
    ('F_FAMILIESM', 2, 'F_FamiliesM', 'CAPTION', 'Families'),
    ('F_FAMILIESM', 2, 'B_Esborrar', 'CAPTION', 'Delete'),
    ('F_FAMILIESM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_FAMILIESM', 2, 'G_FamiliesM.0', 'CAPTION', 'Family'),
    ('F_FAMILIESM', 2, 'G_FamiliesM.1', 'CAPTION', 'Description');
