-- shifts (交班): one operator on one till; open while FCloseDate is empty. Closing writes the
-- figures once; a closed shift never changes.
CREATE TABLE IF NOT EXISTS TillShift (
    ShiftID INTEGER PRIMARY KEY AUTOINCREMENT,
    FTill TEXT NOT NULL,
    FStoreID INTEGER NOT NULL DEFAULT 0,
    FAdminID INTEGER NOT NULL,
    FAdminName TEXT,
    FOpenDate TEXT NOT NULL,
    FCloseDate TEXT,
    FFloat NUMERIC NOT NULL DEFAULT 0 CHECK (FFloat >= 0),
    FSaleCount INTEGER NOT NULL DEFAULT 0,
    FReturnCount INTEGER NOT NULL DEFAULT 0,
    FSaleCash NUMERIC NOT NULL DEFAULT 0,
    FSaleCard NUMERIC NOT NULL DEFAULT 0,
    FSplitCash NUMERIC NOT NULL DEFAULT 0,
    FCountUseCount INTEGER NOT NULL DEFAULT 0,
    FCountUses INTEGER NOT NULL DEFAULT 0,
    FRechargeCash NUMERIC NOT NULL DEFAULT 0,
    FTopUpCash NUMERIC NOT NULL DEFAULT 0,
    FWithdrawCash NUMERIC NOT NULL DEFAULT 0,
    FReturnCash NUMERIC NOT NULL DEFAULT 0,
    FReturnCard NUMERIC NOT NULL DEFAULT 0,
    FExpectedCash NUMERIC NOT NULL DEFAULT 0,
    FCountedCash NUMERIC NOT NULL DEFAULT 0,
    FDifference NUMERIC NOT NULL DEFAULT 0
);
-- at most one open shift per operator on a till
CREATE UNIQUE INDEX IF NOT EXISTS UX_TillShift_Open ON TillShift (FTill, FAdminID) WHERE FCloseDate IS NULL;
CREATE INDEX IF NOT EXISTS IX_TillShift_CloseDate ON TillShift (FCloseDate);

-- what each action of a shift moved, written with the action in its transaction: FKind 1 sale,
-- 2 sale return, 3 recharge (withdrawal when FCash is negative), 4 count-card top-up, 5 count-card
-- consumption, 6 count-card return; FRowID is the action's row (S_Sale, the return's
-- S_SaleDetail, TblAddMoney, TblAddCardCountHistory, TblCardCountSaleHistory)
CREATE TABLE IF NOT EXISTS TillShiftEntry (
    EntryID INTEGER PRIMARY KEY AUTOINCREMENT,
    ShiftID INTEGER NOT NULL,
    FKind INTEGER NOT NULL,
    FRowID INTEGER NOT NULL,
    FCash NUMERIC NOT NULL DEFAULT 0,
    FCard NUMERIC NOT NULL DEFAULT 0,
    FUses INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS IX_TillShiftEntry_Shift ON TillShiftEntry (ShiftID, FKind);
