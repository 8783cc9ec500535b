-- The workstation's worklist of the payment-carrier flag: the documents of
-- one chain queued for a visit (FLAG 0) or visited (-1). Its key queues a
-- document once.
CREATE TABLE FLAG_PAGAMENTS_TEMP (
    DOCUMENT VARCHAR(1) NOT NULL,
    NUMALB INTEGER NOT NULL,
    FLAG SMALLINT DEFAULT 0,
    PRIMARY KEY (DOCUMENT, NUMALB)
);
