-- The invoicing dialog of the delivery-note list.
INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
    ('F_FACTURAR', 1, 'F_Facturar', 'CAPTION', 'Facturación'),
    ('F_FACTURAR', 1, 'L_FACTURA', 'CAPTION', 'Número de Factura Recomendado: '),
    ('F_FACTURAR', 1, 'L_DATA_FACTURA', 'CAPTION', 'Fecha Recomendada : '),
    ('F_FACTURAR', 1, 'B_CONTINUAR', 'CAPTION', 'Continuar'),
    ('F_FACTURAR', 1, 'B_ANULAR', 'CAPTION', 'Anular'),
    ('F_FACTURAR', 2, 'F_Facturar', 'CAPTION', 'Invoicing'),
    ('F_FACTURAR', 2, 'L_FACTURA', 'CAPTION', 'Recommended Invoice Number: '),
    ('F_FACTURAR', 2, 'L_DATA_FACTURA', 'CAPTION', 'Recommended Date : '),
    ('F_FACTURAR', 2, 'B_CONTINUAR', 'CAPTION', 'Continue'),
    ('F_FACTURAR', 2, 'B_ANULAR', 'CAPTION', 'Cancel');
