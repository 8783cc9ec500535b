-- Invoice headers, numbered per firm: the highest number of the firm + 1.
-- 0 is the number of a pro-forma invoice. A new invoice has no customer,
-- totals 0 and carries no payments. An invoice made from delivery notes is
-- named by their NUMFAC_AC; it has no column of its own pointing to them.
CREATE TABLE FACTURACAP (
    NUMALB_FC INTEGER NOT NULL,
    EMPRESA_FC VARCHAR(10) COLLATE NOCASE NOT NULL,
    EMP_DESC_FC VARCHAR(50) COLLATE NOCASE DEFAULT '',
    DATA_FC DATA_TEXT,
    CLIENT_FC VARCHAR(10) COLLATE NOCASE DEFAULT '',
    CLIENT_DESC_FC VARCHAR(50) COLLATE NOCASE DEFAULT '',
    IVA_FC SMALLINT DEFAULT 0,
    RE_FC SMALLINT DEFAULT 0,
    OBSR_FC VARCHAR(100) COLLATE NOCASE DEFAULT '',
    IMPORT_FC DOUBLE PRECISION DEFAULT 0,
    PAGAMENT_FC SMALLINT DEFAULT 0,
    PRIMARY KEY (NUMALB_FC, EMPRESA_FC)
);
-- The customer's delete asks whether an invoice names the customer.
CREATE INDEX FACTURACAP_CLIENT ON FACTURACAP (CLIENT_FC);
-- The invoice list opens on the firm's invoices of the last month.
CREATE INDEX FACTURACAP_EMPRESA_DATA ON FACTURACAP (EMPRESA_FC, DATA_FC);
-- The list of every date, sorted by number, and a range of numbers.
CREATE INDEX FACTURACAP_EMPRESA_NUMALB ON FACTURACAP (EMPRESA_FC, NUMALB_FC);
