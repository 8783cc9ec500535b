-- The workstation's chains of the last flag check of a selection: one row per
-- chain or part of one, the number of each level (0: the level is absent) and
-- whether that document has payments. Rows are inserted with some columns
-- only, the others taking their defaults. No key.
CREATE TABLE CHECK_FLAG_PAGAMENTS_TEMP (
    COMANDA INTEGER DEFAULT 0,
    CTEPAG SMALLINT DEFAULT 0,
    ALBARA INTEGER DEFAULT 0,
    ATEPAG SMALLINT DEFAULT 0,
    FACTURA INTEGER DEFAULT 0,
    FTEPAG SMALLINT DEFAULT 0
);
