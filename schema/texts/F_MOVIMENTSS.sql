-- F_MovimentsS.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_MOVIMENTSS', 1, 'F_MovimentsS', 'CAPTION', 'Buscar Histórico de movimientos'),
    ('F_MOVIMENTSS', 1, 'L_ARTICLE', 'CAPTION', 'Artículo'),
    ('F_MOVIMENTSS', 1, 'L_DATA', 'CAPTION', 'Fecha'),
    ('F_MOVIMENTSS', 1, 'B_Moviments', 'CAPTION', 'Movimientos'),
    ('F_MOVIMENTSS', 1, 'B_NETEJAR', 'CAPTION', 'Limpiar'),
    ('F_MOVIMENTSS', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_MOVIMENTSS', 2, 'F_MovimentsS', 'CAPTION', 'Search Movement History'),
    ('F_MOVIMENTSS', 2, 'L_ARTICLE', 'CAPTION', 'Item'),
    ('F_MOVIMENTSS', 2, 'L_DATA', 'CAPTION', 'Date'),
    ('F_MOVIMENTSS', 2, 'B_Moviments', 'CAPTION', 'Movements'),
    ('F_MOVIMENTSS', 2, 'B_NETEJAR', 'CAPTION', 'Clear'),
    ('F_MOVIMENTSS', 2, 'B_Exit', 'CAPTION', 'Exit');
