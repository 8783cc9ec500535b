-- The help window.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_HELP', 1, 'F_Help', 'CAPTION', 'Ayuda'),
    ('F_HELP', 2, 'F_Help', 'CAPTION', 'Help'),
    ('F_HELP', 1, 'L_Marca', 'CAPTION', 'Pelvanor es una marca registrada. Todos los derechos reservados.'),
    ('F_HELP', 2, 'L_Marca', 'CAPTION', 'Pelvanor is a registered trademark. All rights reserved.'),
    ('F_HELP', 1, 'L_Email', 'CAPTION', 'Se aceptan sugerencias en: '),
    ('F_HELP', 2, 'L_Email', 'CAPTION', 'Suggestions are welcome at: ');
