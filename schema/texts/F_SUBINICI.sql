-- The log-in window.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_SUBINICI', 1, 'F_Subinici', 'CAPTION', 'Ponga su nombre'),
    ('F_SUBINICI', 1, 'L_ID', 'CAPTION', 'Usuario : '),
    ('F_SUBINICI', 1, 'L_PWD', 'CAPTION', 'Clave : '),
    ('F_SUBINICI', 2, 'F_Subinici', 'CAPTION', 'Enter your name'),
    ('F_SUBINICI', 2, 'L_ID', 'CAPTION', 'User : '),
    ('F_SUBINICI', 2, 'L_PWD', 'CAPTION', 'Password : ');
