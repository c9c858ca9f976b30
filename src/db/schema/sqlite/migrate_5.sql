-- the cash drawer opened without a sale ("开钱箱"): who and when
CREATE TABLE IF NOT EXISTS TblDrawerOpen (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FAdminID INTEGER DEFAULT 0,
    FAdminName TEXT,
    FDate TEXT
);
CREATE INDEX IF NOT EXISTS IX_TblDrawerOpen_FDate ON TblDrawerOpen (FDate);

-- what a sale's receipt shows beyond its rows, kept with the sale so that it can be printed again
-- as it was: the card number shown, the cash handed over (change included) and the member's
-- points after the sale
CREATE TABLE IF NOT EXISTS S_SaleReceipt (
    SaleID INTEGER PRIMARY KEY,
    FCardNo TEXT,
    FCash NUMERIC DEFAULT 0,
    FUserNum INTEGER
);
