-- The lines of the one order this workstation is printing: filled right
-- before the print and emptied after it. No key; the print reads it by line.
CREATE TABLE COMANDALIN_VALORAT_IMPR (
    LIN_CL SMALLINT,
    ARTICLE_CL VARCHAR(25) COLLATE NOCASE,
    DESCRIPCIO_CL VARCHAR(255) COLLATE NOCASE,
    UNITATS_CL DOUBLE PRECISION,
    PREU_UNITARI_CL DOUBLE PRECISION,
    TOTAL_IMPORT_CL DOUBLE PRECISION,
    DTE_CL DOUBLE PRECISION
);
