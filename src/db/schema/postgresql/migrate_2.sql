-- the last counter handed out for each kind of bill (bill numbers are the date digits and this counter)
CREATE TABLE BillCounter (
    Series text PRIMARY KEY,
    LastValue bigint NOT NULL DEFAULT 0
);
