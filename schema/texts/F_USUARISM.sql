-- The user list.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_USUARISM', 1, 'F_UsuarisM', 'CAPTION', 'Usuarios'),
    ('F_USUARISM', 2, 'F_UsuarisM', 'CAPTION', 'Users'),
    ('F_USUARISM', 1, 'B_NouUsuari', 'CAPTION', 'Crear'),
    ('F_USUARISM', 2, 'B_NouUsuari', 'CAPTION', 'New'),
    ('F_USUARISM', 1, 'B_EsborrarUsuari', 'CAPTION', 'Eliminar'),
    ('F_USUARISM', 2, 'B_EsborrarUsuari', 'CAPTION', 'Delete'),
    ('F_USUARISM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_USUARISM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_USUARISM', 1, 'G_UsuarisM.0', 'CAPTION', 'Código'),
    ('F_USUARISM', 2, 'G_UsuarisM.0', 'CAPTION', 'Code'),
    ('F_USUARISM', 1, 'G_UsuarisM.1', 'CAPTION', 'Usuario'),
    ('F_USUARISM', 2, 'G_UsuarisM.1', 'CAPTION', 'User'),
    ('F_USUARISM', 1, 'G_UsuarisM.2', 'CAPTION', 'Activo'),
    ('F_USUARISM', 2, 'G_UsuarisM.2', 'CAPTION', 'Active'),
    ('F_USUARISM', 1, 'G_UsuarisM.3', 'CAPTION', 'Idioma'),
    ('F_USUARISM', 2, 'G_UsuarisM.3', 'CAPTION', 'Language');
