-- Embedded database. Names match without regard to case (SQLite's own rule).
-- Money and points: NUMERIC with four decimals in use; date-times: ISO 8601 text.

CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);

-- the last counter handed out for each kind of bill (bill numbers are the date digits and this counter)
CREATE TABLE BillCounter (
    Series TEXT PRIMARY KEY,
    LastValue INTEGER NOT NULL DEFAULT 0
);

-- operators and settings
CREATE TABLE admin (
    Admin_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Admin_Name TEXT NOT NULL CHECK (trim(Admin_Name) <> ''),
    Admin_Pwd TEXT NOT NULL,
    Admin_Group TEXT NOT NULL DEFAULT '1' CHECK (Admin_Group IN ('1', '99'))
);

CREATE TABLE DataSeting (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    CashSeting INTEGER DEFAULT 0,
    JifenSeting INTEGER DEFAULT 0,
    JifenModiYesOrNo INTEGER DEFAULT 0,
    JinEModiYesOrNo INTEGER DEFAULT 0,
    PrintYesOrNo INTEGER DEFAULT 0,
    PrintBig INTEGER DEFAULT 1,
    FPrintCount INTEGER DEFAULT 1,
    Biaoti TEXT DEFAULT '',
    piaowei1 TEXT DEFAULT '',
    piaowei2 TEXT DEFAULT '',
    piaowei3 TEXT DEFAULT '',
    piaowei4 TEXT DEFAULT '',
    piaowei5 TEXT DEFAULT '',
    SaoMaYes TEXT DEFAULT '0',
    FEnabledCard INTEGER DEFAULT 0,
    FFloatNum INTEGER DEFAULT 2
);

CREATE TABLE TblPrintSet (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FAutoPrint INTEGER DEFAULT 0
);

-- members and stored value
CREATE TABLE User_Info (
    User_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    User_Card TEXT,
    User_Name TEXT,
    User_Sex TEXT,
    User_Brithday TEXT,
    User_Tel TEXT,
    User_Mobi TEXT,
    User_Address TEXT,
    User_Work TEXT,
    User_Wenhua TEXT,
    User_LikeColor TEXT,
    User_Size TEXT,
    User_Yaowei TEXT,
    User_Other TEXT,
    User_Date TEXT,
    User_Stop INTEGER NOT NULL DEFAULT 0,
    User_CardPWD TEXT,
    User_Xiaofei TEXT,
    User_Num INTEGER NOT NULL DEFAULT 0,
    User_MoneyAll NUMERIC NOT NULL DEFAULT 0,
    User_ChuZhi NUMERIC NOT NULL DEFAULT 0,
    User_CardCountMoney NUMERIC NOT NULL DEFAULT 0,
    User_InputDate TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_User_Info_Card ON User_Info (User_Card);
CREATE INDEX IX_User_Info_Name ON User_Info (User_Name);

CREATE TABLE User_Sex (SexID INTEGER PRIMARY KEY AUTOINCREMENT, SexName TEXT);
CREATE TABLE Date_Year (YearID INTEGER PRIMARY KEY AUTOINCREMENT, YearName TEXT);
CREATE TABLE Date_Month (MonthID INTEGER PRIMARY KEY AUTOINCREMENT, MonthName TEXT);
CREATE TABLE Date_Day (DayID INTEGER PRIMARY KEY AUTOINCREMENT, DayName TEXT);

CREATE TABLE TblAddMoney (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FBillNo TEXT,
    UserID INTEGER DEFAULT 0,
    FStoreID INTEGER DEFAULT 0,
    FAddMoney NUMERIC DEFAULT 0,
    FBeforeMoney NUMERIC DEFAULT 0,
    FAfterMoney NUMERIC DEFAULT 0,
    FDate TEXT,
    FMaker TEXT,
    FAdminID INTEGER DEFAULT 0
);
CREATE INDEX IX_TblAddMoney_UserID ON TblAddMoney (UserID);
CREATE INDEX IX_TblAddMoney_DateID ON TblAddMoney (FDate, FID);

CREATE TABLE User_Cash (
    CashID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID INTEGER DEFAULT 0,
    UserCard TEXT,
    UserName TEXT,
    CashProName TEXT,
    CashProPrice NUMERIC DEFAULT 0,
    CashNum INTEGER DEFAULT 0,
    CashAddMoney NUMERIC DEFAULT 0,
    CashNumOld NUMERIC DEFAULT 0,
    CashNumNew NUMERIC DEFAULT 0,
    CashAdmin TEXT,
    CashDate TEXT DEFAULT (datetime('now', 'localtime')),
    CashOther TEXT
);
CREATE INDEX IX_User_Cash_UserID ON User_Cash (UserID);

-- master lists
CREATE TABLE SL_Store (
    StoreID INTEGER PRIMARY KEY AUTOINCREMENT,
    StoreName TEXT NOT NULL CHECK (trim(StoreName) <> '') UNIQUE,
    StoreShow TEXT DEFAULT '1'
);
CREATE TABLE SL_DaoGou (
    DaoGouID INTEGER PRIMARY KEY AUTOINCREMENT,
    DaoGouName TEXT NOT NULL CHECK (trim(DaoGouName) <> '') UNIQUE,
    DaoGouShow TEXT DEFAULT '1'
);
CREATE TABLE SL_ProSort (
    ProSortID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProSortName TEXT NOT NULL CHECK (trim(ProSortName) <> '') UNIQUE,
    ProSortShow TEXT DEFAULT '1',
    ProSortOrder INTEGER DEFAULT 0
);
CREATE TABLE SL_Brand (
    BrandID INTEGER PRIMARY KEY AUTOINCREMENT,
    BrandName TEXT NOT NULL CHECK (trim(BrandName) <> '') UNIQUE,
    BrandShow TEXT DEFAULT '1',
    BrandOrder INTEGER DEFAULT 0
);
CREATE TABLE SL_Danwei (
    DanweiID INTEGER PRIMARY KEY AUTOINCREMENT,
    DanweiName TEXT NOT NULL CHECK (trim(DanweiName) <> '') UNIQUE,
    DanweiShow TEXT DEFAULT '1',
    DanweiOrder INTEGER DEFAULT 0
);
CREATE TABLE SL_Zhekou (
    ZhekouID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZhekouValue NUMERIC NOT NULL DEFAULT 1 CHECK (ZhekouValue > 0 AND ZhekouValue <= 1),
    ZhekouSelected TEXT DEFAULT '0' CHECK (ZhekouSelected IN ('0', '1')),
    ZhekouOrder INTEGER DEFAULT 0
);
CREATE TABLE SL_Color (ColorID INTEGER PRIMARY KEY AUTOINCREMENT, ColorName TEXT);
CREATE TABLE SL_Size (SizeID INTEGER PRIMARY KEY AUTOINCREMENT, SizeName TEXT);

-- products of the scanning till
CREATE TABLE Pro2 (
    Pro2ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Pro2Card TEXT,
    Pro2Name TEXT,
    Pro2PinYing TEXT,
    Pro2JinJia NUMERIC,
    Pro2ShouJia NUMERIC DEFAULT 0,
    Pro2PifaJia NUMERIC,
    Pro2Chandi TEXT,
    Pro2Other TEXT,
    Pro2TejiaYes TEXT DEFAULT '0',
    Pro2Show TEXT DEFAULT '1',
    Pro2SortID INTEGER DEFAULT 0,
    Pro2BrandID INTEGER DEFAULT 0,
    Pro2DanweiID INTEGER DEFAULT 0
);
CREATE INDEX IX_Pro2_Card ON Pro2 (Pro2Card);
CREATE INDEX IX_Pro2_Name ON Pro2 (Pro2Name);

-- inventory tables of the inventory front-end mode, owned and filled by the inventory application
CREATE TABLE Pro_Huo (
    Pro_HuoID INTEGER PRIMARY KEY AUTOINCREMENT,
    Pro_HuoCard TEXT,
    Pro_HuoName TEXT,
    Pro_ShouJia NUMERIC DEFAULT 0,
    Pro_SordID INTEGER DEFAULT 0,
    Pro_BrankID INTEGER DEFAULT 0,
    Pro_Other TEXT,
    Pro_AllJinNum INTEGER DEFAULT 0,
    Pro_AllSaleNum INTEGER DEFAULT 0,
    Pro_AllTuiNum INTEGER DEFAULT 0,
    Pro_AllCunNum INTEGER DEFAULT 0,
    Pro_AllSaleJinE NUMERIC DEFAULT 0,
    Pro_AllTuiJinE NUMERIC DEFAULT 0,
    Pro_AllCunJinE NUMERIC DEFAULT 0
);
CREATE TABLE Pro_Kuan (
    Pro_KuanID INTEGER PRIMARY KEY AUTOINCREMENT,
    Pro_HuoID INTEGER DEFAULT 0,
    Pro_KuanCard TEXT,
    Pro_KuanXing TEXT,
    Pro_KuanAllJinNum INTEGER DEFAULT 0,
    Pro_KuanAllSaleNum INTEGER DEFAULT 0,
    Pro_KuanAllTuiNum INTEGER DEFAULT 0,
    Pro_KuanAllCunNum INTEGER DEFAULT 0,
    Pro_KuanAllSaleJinE NUMERIC DEFAULT 0,
    Pro_KuanAllTuiJinE NUMERIC DEFAULT 0,
    Pro_KuanAllCunJinE NUMERIC DEFAULT 0
);
CREATE TABLE Pro_Tiao (
    Pro_TiaoID INTEGER PRIMARY KEY AUTOINCREMENT,
    Pro_TiaoTiaoMa TEXT,
    Pro_KuanID INTEGER DEFAULT 0,
    Pro_TiaoColorID INTEGER DEFAULT 0,
    Pro_TiaoSizeID INTEGER DEFAULT 0,
    Pro_TiaoAllJinNum INTEGER DEFAULT 0,
    Pro_TiaoAllSaleNum INTEGER DEFAULT 0,
    Pro_TiaoAllTuiNum INTEGER DEFAULT 0,
    Pro_TiaoAllCunNum INTEGER DEFAULT 0,
    Pro_TiaoAllSaleJinE NUMERIC DEFAULT 0,
    Pro_TiaoAllTuiJinE NUMERIC DEFAULT 0,
    Pro_TiaoAllCunJinE NUMERIC DEFAULT 0
);
CREATE INDEX IX_Pro_Tiao_TiaoMa ON Pro_Tiao (Pro_TiaoTiaoMa);
CREATE INDEX IX_Pro_Kuan_HuoID ON Pro_Kuan (Pro_HuoID);

-- sales
CREATE TABLE S_Order (
    OrderID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID INTEGER DEFAULT 0,
    StoreID INTEGER DEFAULT 0,
    BrandID INTEGER DEFAULT 0,
    ProSortID INTEGER DEFAULT 0,
    DaoGouID INTEGER DEFAULT 0,
    AdminID INTEGER DEFAULT 0,
    ProName TEXT,
    ProPrice NUMERIC DEFAULT 0,
    ProSalePrice NUMERIC DEFAULT 0,
    ProShuLiang INTEGER DEFAULT 0,
    ProJiFen INTEGER DEFAULT 0,
    ProSalePrice2 NUMERIC DEFAULT 0,
    ProJifen2 NUMERIC DEFAULT 0,
    OrderOther TEXT,
    FTiaoID INTEGER DEFAULT 0,
    FBillNo TEXT,
    FBillDate TEXT
);
CREATE INDEX IX_S_Order_UserID ON S_Order (UserID);
CREATE INDEX IX_S_Order_FBillNo ON S_Order (FBillNo);

CREATE TABLE S_Sale (
    SaleID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID INTEGER DEFAULT 0,
    AdminID INTEGER DEFAULT 0,
    StoreID INTEGER DEFAULT 0,
    PriceAll NUMERIC DEFAULT 0,
    JiFenAll NUMERIC DEFAULT 0,
    NumAll INTEGER DEFAULT 0,
    SaleDate TEXT,
    SaleInputDate TEXT DEFAULT (datetime('now', 'localtime')),
    FBillNo TEXT,
    FCashAll NUMERIC DEFAULT 0,
    FCardAll NUMERIC DEFAULT 0
);
CREATE INDEX IX_S_Sale_DateID ON S_Sale (SaleDate, SaleID);
CREATE INDEX IX_S_Sale_UserID ON S_Sale (UserID);
CREATE INDEX IX_S_Sale_FBillNo ON S_Sale (FBillNo);

CREATE TABLE S_SaleDetail (
    SaleDetailID INTEGER PRIMARY KEY AUTOINCREMENT,
    SaleID INTEGER DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    BrandID INTEGER DEFAULT 0,
    ProSortID INTEGER DEFAULT 0,
    DaoGouID INTEGER DEFAULT 0,
    ProName TEXT,
    OrderOther TEXT,
    ProPrice NUMERIC DEFAULT 0,
    ProSalePrice NUMERIC DEFAULT 0,
    ProShuliang INTEGER DEFAULT 0,
    ProJifen INTEGER DEFAULT 0,
    FTiaoID INTEGER DEFAULT 0,
    FReturnFlag INTEGER DEFAULT 0
);
CREATE INDEX IX_S_SaleDetail_SaleID ON S_SaleDetail (SaleID);
-- the inventory counters a sale line moved (its article's sold and stock figures), written with the
-- line by the payment and, negated, with the line's return copy: a return moves exactly these back
CREATE TABLE IF NOT EXISTS S_SaleStock (
    SaleDetailID INTEGER PRIMARY KEY,
    Pro_HuoID INTEGER NOT NULL,
    StockNum INTEGER NOT NULL,
    StockJinE NUMERIC NOT NULL
);
CREATE INDEX IF NOT EXISTS IX_S_SaleStock_Pro_HuoID ON S_SaleStock (Pro_HuoID);
CREATE INDEX IX_S_SaleDetail_UserReturn ON S_SaleDetail (UserID, FReturnFlag, SaleDetailID);

-- count cards
CREATE TABLE TblServiceInfo (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FServiceCard TEXT,
    FServiceName TEXT,
    FShowed INTEGER DEFAULT 1,
    FMemo TEXT
);
CREATE INDEX IX_TblServiceInfo_Card ON TblServiceInfo (FServiceCard);

CREATE TABLE TblAddCardCount (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FUserID INTEGER DEFAULT 0,
    FServiceID INTEGER DEFAULT 0,
    FCount INTEGER DEFAULT 0,
    FEnabledCount INTEGER DEFAULT 0,
    FBeforeCount INTEGER DEFAULT 0,
    FPayMoney NUMERIC DEFAULT 0,
    FScore INTEGER DEFAULT 0,
    FAdminID INTEGER DEFAULT 0,
    FDaoGouID INTEGER DEFAULT 0,
    FStoreID INTEGER DEFAULT 0,
    FDate TEXT,
    FMemo TEXT
);
CREATE INDEX IX_TblAddCardCount_UserService ON TblAddCardCount (FUserID, FServiceID);
CREATE INDEX IX_TblAddCardCount_Service ON TblAddCardCount (FServiceID);

CREATE TABLE TblAddCardCountHistory (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FUserID INTEGER DEFAULT 0,
    FServiceID INTEGER DEFAULT 0,
    FCount INTEGER DEFAULT 0,
    FAdminID INTEGER DEFAULT 0,
    FDaoGouID INTEGER DEFAULT 0,
    FStoreID INTEGER DEFAULT 0,
    FPayMoney NUMERIC DEFAULT 0,
    FScore INTEGER DEFAULT 0,
    FBeforeCount INTEGER DEFAULT 0,
    FAfterCount INTEGER DEFAULT 0,
    FDate TEXT,
    FMemo TEXT
);
CREATE INDEX IX_TblAddCardCountHistory_UserService ON TblAddCardCountHistory (FUserID, FServiceID);
CREATE INDEX IX_TblAddCardCountHistory_Service ON TblAddCardCountHistory (FServiceID);
CREATE INDEX IX_TblAddCardCountHistory_FDate ON TblAddCardCountHistory (FDate);

CREATE TABLE TblCardCountSale (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FBillNo TEXT,
    FUserID INTEGER DEFAULT 0,
    FServiceID INTEGER DEFAULT 0,
    FCount INTEGER DEFAULT 0,
    FDaogouID INTEGER DEFAULT 0,
    FStoreID INTEGER DEFAULT 0,
    FAdminID INTEGER DEFAULT 0,
    FDate TEXT,
    FMemo TEXT
);
CREATE INDEX IX_TblCardCountSale_User ON TblCardCountSale (FUserID);
CREATE INDEX IX_TblCardCountSale_Service ON TblCardCountSale (FServiceID);
CREATE INDEX IX_TblCardCountSale_BillNo ON TblCardCountSale (FBillNo);

CREATE TABLE TblCardCountSaleHistory (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FBillNo TEXT,
    FUserID INTEGER DEFAULT 0,
    FServiceID INTEGER DEFAULT 0,
    FCount INTEGER DEFAULT 0,
    FDaogouID INTEGER DEFAULT 0,
    FStoreID INTEGER DEFAULT 0,
    FAdminID INTEGER DEFAULT 0,
    FDate TEXT,
    FMemo TEXT,
    FScore INTEGER DEFAULT 0
);
CREATE INDEX IX_TblCardCountSaleHistory_UserService ON TblCardCountSaleHistory (FUserID, FServiceID);
CREATE INDEX IX_TblCardCountSaleHistory_Service ON TblCardCountSaleHistory (FServiceID);
CREATE INDEX IX_TblCardCountSaleHistory_BillNo ON TblCardCountSaleHistory (FBillNo);
CREATE INDEX IX_TblCardCountSaleHistory_FDate ON TblCardCountSaleHistory (FDate);

CREATE TABLE TblCardCountReturn (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FBillNo TEXT,
    FUserID INTEGER DEFAULT 0,
    FAdminID INTEGER DEFAULT 0,
    FStoreID INTEGER DEFAULT 0,
    FServiceID INTEGER DEFAULT 0,
    FDate TEXT,
    FCount INTEGER DEFAULT 0,
    FMemo TEXT
);

-- the cash drawer opened without a sale ("开钱箱"): who and when
CREATE TABLE TblDrawerOpen (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FAdminID INTEGER DEFAULT 0,
    FAdminName TEXT,
    FDate TEXT
);
CREATE INDEX IX_TblDrawerOpen_FDate ON TblDrawerOpen (FDate);

-- what a sale's receipt shows beyond its rows, kept with the sale so that it can be printed again
-- as it was: the card number shown, the cash handed over (change included) and the member's
-- points after the sale
CREATE TABLE S_SaleReceipt (
    SaleID INTEGER PRIMARY KEY,
    FCardNo TEXT,
    FCash NUMERIC DEFAULT 0,
    FUserNum INTEGER
);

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
CREATE INDEX IF NOT EXISTS IX_TillShiftEntry_Figures ON TillShiftEntry (ShiftID, FKind, FCash, FCard, FUses);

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
