-- stored value a member brought with him from before this till, by a member import: one row per
-- imported balance, and one per change a later import made to it; not takings, so no recharge
CREATE TABLE IF NOT EXISTS TblOpeningBalance (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID INTEGER NOT NULL,
    FStoreID INTEGER NOT NULL DEFAULT 0,
    FAmount NUMERIC NOT NULL DEFAULT 0,
    FDate TEXT NOT NULL,
    FMaker TEXT,
    FAdminID INTEGER NOT NULL DEFAULT 0,
    FSource TEXT
);
CREATE INDEX IF NOT EXISTS IX_TblOpeningBalance_UserID ON TblOpeningBalance (UserID);
CREATE INDEX IF NOT EXISTS IX_TblOpeningBalance_FDate ON TblOpeningBalance (FDate);
