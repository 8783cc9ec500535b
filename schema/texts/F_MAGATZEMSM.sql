-- F_MagatzemsM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_MAGATZEMSM', 1, 'F_MagatzemsM', 'CAPTION', 'Almacenes'),
    ('F_MAGATZEMSM', 1, 'B_Esborrar', 'CAPTION', 'Eliminar'),
    ('F_MAGATZEMSM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_MAGATZEMSM', 1, 'G_MagatzemsM.0', 'CAPTION', 'Almacén'),
    ('F_MAGATZEMSM', 1, 'G_MagatzemsM.1', 'CAPTION', 'Descripción'),
    ('F_MAGATZEMSM', 1, 'G_MagatzemsM.2', 'CAPTION', 'Existencias Negativas'),
    ('F_MAGATZEMSM', 2, 'F_MagatzemsM', 'CAPTION', 'Stores'),
    ('F_MAGATZEMSM', 2, 'B_Esborrar', 'CAPTION', 'Delete'),
    ('F_MAGATZEMSM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_MAGATZEMSM', 2, 'G_MagatzemsM.0', 'CAPTION', 'Store'),
    ('F_MAGATZEMSM', 2, 'G_MagatzemsM.1', 'CAPTION', 'Description'),
    ('F_MAGATZEMSM', 2, 'G_MagatzemsM.2', 'CAPTION', 'Negative Stock');
