-- a member's lines not yet returned, in the order the return screen lists them: its first screen
-- is read without going through the member's whole history
CREATE INDEX IF NOT EXISTS IX_S_SaleDetail_UserReturn ON S_SaleDetail (UserID, FReturnFlag, SaleDetailID);
