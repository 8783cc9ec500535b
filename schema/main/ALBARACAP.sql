-- Delivery-note headers, numbered per firm: the highest number of the firm + 1.
-- A new note is open, has no customer, totals 0, is not invoiced and carries
-- no payments: the line editor finds the customer's open note of the day by
-- ESTAT_AC being 0.
CREATE TABLE ALBARACAP (
    NUMALB_AC INTEGER NOT NULL,
    EMPRESA_AC VARCHAR(10) COLLATE NOCASE NOT NULL,
    EMP_DESC_AC VARCHAR(50) COLLATE NOCASE DEFAULT '',
    DATA_AC DATA_TEXT,
    CLIENT_AC VARCHAR(10) COLLATE NOCASE DEFAULT '',
    CLIENT_DESC_AC VARCHAR(50) COLLATE NOCASE DEFAULT '',
    IVA_AC SMALLINT DEFAULT 0,
    RE_AC SMALLINT DEFAULT 0,
    OBSR_AC VARCHAR(100) COLLATE NOCASE DEFAULT '',
    IMPORT_AC DOUBLE PRECISION DEFAULT 0,
    ESTAT_AC SMALLINT DEFAULT 0,
    NUMFAC_AC VARCHAR(20) COLLATE NOCASE DEFAULT '',
    PAGAMENT_AC SMALLINT DEFAULT 0,
    PRIMARY KEY (NUMALB_AC, EMPRESA_AC)
);
-- The customer's delete asks whether a note names the customer.
CREATE INDEX ALBARACAP_CLIENT ON ALBARACAP (CLIENT_AC);
-- The customer's open note of the day.
CREATE INDEX ALBARACAP_EMPRESA_DATA ON ALBARACAP (EMPRESA_AC, DATA_AC);
-- The list of every date, sorted by number, and a range of numbers.
CREATE INDEX ALBARACAP_EMPRESA_NUMALB ON ALBARACAP (EMPRESA_AC, NUMALB_AC);
