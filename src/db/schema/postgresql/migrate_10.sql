-- lists shown newest first (the date, then the id) read their first rows from the index and stop,
-- on the server too, where an index of the date alone leaves the whole table to sort
CREATE INDEX IF NOT EXISTS IX_TblAddMoney_DateID ON TblAddMoney (FDate, FID);
DROP INDEX IF EXISTS IX_TblAddMoney_FDate;
CREATE INDEX IF NOT EXISTS IX_S_Sale_DateID ON S_Sale (SaleDate, SaleID);
DROP INDEX IF EXISTS IX_S_Sale_SaleDate;
-- a shift's close sums its entries from the index alone
CREATE INDEX IF NOT EXISTS IX_TillShiftEntry_Figures ON TillShiftEntry (ShiftID, FKind, FCash, FCard, FUses);
DROP INDEX IF EXISTS IX_TillShiftEntry_Shift;
