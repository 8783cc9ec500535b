-- F_FormesPagamentM.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_FORMESPAGAMENTM', 1, 'F_FormesPagamentM', 'CAPTION', 'Formas de Pago'),
    ('F_FORMESPAGAMENTM', 1, 'B_EsborrarFP', 'CAPTION', 'Eliminar'),
    ('F_FORMESPAGAMENTM', 1, 'B_Exit', 'CAPTION', 'Salir'),
    ('F_FORMESPAGAMENTM', 1, 'G_FormesPagamentM.0', 'CAPTION', 'Código'),
    ('F_FORMESPAGAMENTM', 1, 'G_FormesPagamentM.1', 'CAPTION', 'Descripción'),
    ('F_FORMESPAGAMENTM', 1, 'G_FormesPagamentM.2', 'CAPTION', 'Cta. Emisor'),
    ('F_FORMESPAGAMENTM', 1, 'G_FormesPagamentM.3', 'CAPTION', 'Cta. Cliente'),
    ('F_FORMESPAGAMENTM', 1, 'G_FormesPagamentM.4', 'CAPTION', 'Recibo'),
    ('F_FORMESPAGAMENTM', 2, 'F_FormesPagamentM', 'CAPTION', 'Payment Methods'),
    ('F_FORMESPAGAMENTM', 2, 'B_EsborrarFP', 'CAPTION', 'Delete'),
    ('F_FORMESPAGAMENTM', 2, 'B_Exit', 'CAPTION', 'Exit'),
    ('F_FORMESPAGAMENTM', 2, 'G_FormesPagamentM.0', 'CAPTION', 'Code'),
    ('F_FORMESPAGAMENTM', 2, 'G_FormesPagamentM.1', 'CAPTION', 'Description'),
    ('F_FORMESPAGAMENTM', 2, 'G_FormesPagamentM.2', 'CAPTION', 'Issuer Acc.'),
    ('F_FORMESPAGAMENTM', 2, 'G_FormesPagamentM.3', 'CAPTION', 'Cust. Acc.'),
    ('F_FORMESPAGAMENTM', 2, 'G_FormesPagamentM.4', 'CAPTION', 'Receipt');
