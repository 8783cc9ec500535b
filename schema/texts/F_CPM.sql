-- F_CPM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_CPM', 1, 'F_CPM', 'CAPTION', 'Códigos Postales'),
    ('F_CPM', 1, 'B_EsborrarCP', 'CAPTION', 'Eliminar'),
    ('F_CPM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_CPM', 1, 'G_CPM.0', 'CAPTION', 'CP'),
    ('F_CPM', 1, 'G_CPM.1', 'CAPTION', 'Localidad'),
    ('F_CPM', 1, 'G_CPM.2', 'CAPTION', 'Provincia'),
    ('F_CPM', 1, 'G_CPM.3', 'CAPTION', 'País'),
    ('F_CPM', 2, 'F_CPM', 'CAPTION', 'Postal Codes'),
    ('F_CPM', 2, 'B_EsborrarCP', 'CAPTION', 'Delete'),
    ('F_CPM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_CPM', 2, 'G_CPM.0', 'CAPTION', 'Code'),
    ('F_CPM', 2, 'G_CPM.1', 'CAPTION', 'Town'),
    ('F_CPM', 2, 'G_CPM.2', 'CAPTION', 'Province'),
    ('F_CPM', 2, 'G_CPM.3', 'CAPTION', 'Country');
