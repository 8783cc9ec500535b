-- The search window.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_CERCA', 1, 'F_Cerca', 'CAPTION', 'Búsqueda'),
    ('F_CERCA', 2, 'F_Cerca', 'CAPTION', 'Search'),
    ('F_CERCA', 1, 'L_CAMP', 'CAPTION', 'Buscar por CAMPO :'),
    ('F_CERCA', 2, 'L_CAMP', 'CAPTION', 'Search by FIELD :'),
    ('F_CERCA', 1, 'L_SEARCH', 'CAPTION', '¿Qué buscamos?'),
    ('F_CERCA', 2, 'L_SEARCH', 'CAPTION', 'What are we looking for?');
