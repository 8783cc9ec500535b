-- Transfer notes between two warehouses of one firm, numbered per firm: the
-- highest number of the firm + 1. The key refuses a second note of the same
-- number when two workstations create one at the same moment.
CREATE TABLE ALBALMCAP (
    NUMALB_AAC INTEGER NOT NULL,
    EMPRESA_AAC VARCHAR(10) COLLATE NOCASE NOT NULL,
    EMP_DESC_AAC VARCHAR(50) COLLATE NOCASE,
    DATA_AAC DATA_TEXT,
    ORI_AAC VARCHAR(10) COLLATE NOCASE,
    DEST_AAC VARCHAR(10) COLLATE NOCASE,
    OBSR_AAC VARCHAR(100) COLLATE NOCASE,
    IMPORT_AAC DOUBLE PRECISION DEFAULT 0,
    ESTAT_AAC SMALLINT DEFAULT 0,
    PRIMARY KEY (NUMALB_AAC, EMPRESA_AAC)
);
CREATE INDEX ALBALMCAP_EMPRESA_DATA ON ALBALMCAP (EMPRESA_AAC, DATA_AAC);
-- The warehouse's delete asks whether a transfer note names the warehouse.
CREATE INDEX ALBALMCAP_ORI ON ALBALMCAP (ORI_AAC);
CREATE INDEX ALBALMCAP_DEST ON ALBALMCAP (DEST_AAC);
-- The list of every date, sorted by number, and a range of numbers.
CREATE INDEX ALBALMCAP_EMPRESA_NUMALB ON ALBALMCAP (EMPRESA_AAC, NUMALB_AAC);
