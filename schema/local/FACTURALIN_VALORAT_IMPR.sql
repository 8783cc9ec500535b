-- The lines of the one invoice this workstation is printing: filled right
-- before the print and emptied after it. No key; the print reads it by line.
CREATE TABLE FACTURALIN_VALORAT_IMPR (
    LIN_FL SMALLINT,
    ARTICLE_FL VARCHAR(25) COLLATE NOCASE,
    DESCRIPCIO_FL VARCHAR(255) COLLATE NOCASE,
    UNITATS_FL DOUBLE PRECISION,
    PREU_UNITARI_FL DOUBLE PRECISION,
    TOTAL_IMPORT_FL DOUBLE PRECISION,
    DTE_FL DOUBLE PRECISION
);
