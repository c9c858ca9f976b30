-- a member's card of one service item, and its histories, found through both columns: with the
-- member alone or the item alone an index still leaves one card in twenty (every card of the item)
-- to read for each look-up
CREATE INDEX IF NOT EXISTS IX_TblAddCardCount_UserService ON TblAddCardCount (FUserID, FServiceID);
CREATE INDEX IF NOT EXISTS IX_TblAddCardCountHistory_UserService ON TblAddCardCountHistory (FUserID, FServiceID);
CREATE INDEX IF NOT EXISTS IX_TblCardCountSaleHistory_UserService ON TblCardCountSaleHistory (FUserID, FServiceID);
-- the member-only indexes are the first column of these
DROP INDEX IF EXISTS IX_TblAddCardCount_User;
DROP INDEX IF EXISTS IX_TblAddCardCountHistory_User;
DROP INDEX IF EXISTS IX_TblCardCountSaleHistory_User;
