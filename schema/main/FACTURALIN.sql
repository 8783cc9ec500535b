-- Invoice lines: typed in the invoice, or copied from delivery notes by the
-- invoicing run under a heading line per note.
CREATE TABLE FACTURALIN (
    NUMALB_FL INTEGER NOT NULL,
    EMPRESA_FL VARCHAR(10) COLLATE NOCASE NOT NULL,
    LIN_FL SMALLINT NOT NULL,
    ARTICLE_FL VARCHAR(25) COLLATE NOCASE DEFAULT '',
    DESCRIPCIO_FL VARCHAR(250) COLLATE NOCASE DEFAULT '',
    PREU_UNITARI_FL DOUBLE PRECISION DEFAULT 0,
    UNITATS_FL DOUBLE PRECISION DEFAULT 0,
    PORC_IVA_FL DOUBLE PRECISION DEFAULT 0,
    PORC_RE_FL DOUBLE PRECISION DEFAULT 0,
    IMPORT_NET_FL DOUBLE PRECISION DEFAULT 0,
    DTE_FL DOUBLE PRECISION DEFAULT 0,
    PVP_FL DOUBLE PRECISION DEFAULT 0,
    COST_FL DOUBLE PRECISION DEFAULT 0,
    PORC_MARGE_FL DOUBLE PRECISION DEFAULT 0,
    MARGE_FL DOUBLE PRECISION DEFAULT 0,
    IMPORT_BRUT_FL DOUBLE PRECISION DEFAULT 0,
    -- -1: written by the invoicing run (a note's heading line or a copy of
    -- one of its lines), whose goods left the stock with the note; 0: typed
    -- in the invoice, which took its goods out of stock itself.
    COPIADA_FL SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (NUMALB_FL, EMPRESA_FL, LIN_FL)
);
-- The article's delete asks whether an invoice line names the article.
CREATE INDEX FACTURALIN_ARTICLE ON FACTURALIN (ARTICLE_FL);
-- An installation made before the run marked its lines gains the column.
ALTER TABLE FACTURALIN ADD COLUMN COPIADA_FL SMALLINT NOT NULL DEFAULT 0;
