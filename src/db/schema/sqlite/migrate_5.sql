-- the cash drawer opened without a sale ("开钱箱"): who and when
CREATE TABLE IF NOT EXISTS TblDrawerOpen (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FAdminID INTEGER DEFAULT 0,
    FAdminName TEXT,
    FDate TEXT
);
CREATE INDEX IF NOT EXISTS IX_TblDrawerOpen_FDate ON TblDrawerOpen (FDate);
