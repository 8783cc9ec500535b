-- The lines of the one delivery note (of a customer, or of a supplier) this
-- workstation is printing: filled right before the print and emptied after
-- it. No key; the print reads it by line.
CREATE TABLE ALBARALIN_VALORAT_IMPR (
    LIN_AL SMALLINT,
    ARTICLE_AL VARCHAR(25) COLLATE NOCASE,
    DESCRIPCIO_AL VARCHAR(255) COLLATE NOCASE,
    UNITATS_AL DOUBLE PRECISION,
    PREU_UNITARI_AL DOUBLE PRECISION,
    TOTAL_IMPORT_AL DOUBLE PRECISION,
    DTE_AL DOUBLE PRECISION
);
