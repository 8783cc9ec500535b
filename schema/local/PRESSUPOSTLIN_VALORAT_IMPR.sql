-- The lines of the one quote this workstation is printing: filled right
-- before the print and emptied after it. No key; the print reads it by line.
CREATE TABLE PRESSUPOSTLIN_VALORAT_IMPR (
    LIN_PL SMALLINT,
    ARTICLE_PL VARCHAR(25) COLLATE NOCASE,
    DESCRIPCIO_PL VARCHAR(255) COLLATE NOCASE,
    UNITATS_PL DOUBLE PRECISION,
    PREU_UNITARI_PL DOUBLE PRECISION,
    TOTAL_IMPORT_PL DOUBLE PRECISION,
    DTE_PL DOUBLE PRECISION
);
