-- the count-card statistics read the histories by day
CREATE INDEX IF NOT EXISTS IX_TblAddCardCountHistory_FDate ON TblAddCardCountHistory (FDate);
CREATE INDEX IF NOT EXISTS IX_TblCardCountSaleHistory_FDate ON TblCardCountSaleHistory (FDate);
