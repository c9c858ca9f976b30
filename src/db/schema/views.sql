-- Views over the tables, the same text for both engines. Left joins keep a row whose member,
-- store, guide or operator is gone, with empty names.

CREATE VIEW AddMoneyView AS
SELECT TblAddMoney.FID, TblAddMoney.FBillNo, TblAddMoney.UserID, TblAddMoney.FStoreID,
       TblAddMoney.FAddMoney, TblAddMoney.FBeforeMoney, TblAddMoney.FAfterMoney, TblAddMoney.FDate,
       TblAddMoney.FMaker, TblAddMoney.FAdminID,
       User_Info.User_Card, User_Info.User_Name, SL_Store.StoreName
FROM TblAddMoney
LEFT JOIN User_Info ON TblAddMoney.UserID = User_Info.User_ID
LEFT JOIN SL_Store ON TblAddMoney.FStoreID = SL_Store.StoreID;

CREATE VIEW Pro2_View_All AS
SELECT Pro2.*, SL_ProSort.ProSortName, SL_Brand.BrandName, SL_Danwei.DanweiName
FROM Pro2
LEFT JOIN SL_ProSort ON Pro2.Pro2SortID = SL_ProSort.ProSortID
LEFT JOIN SL_Brand ON Pro2.Pro2BrandID = SL_Brand.BrandID
LEFT JOIN SL_Danwei ON Pro2.Pro2DanweiID = SL_Danwei.DanweiID;

CREATE VIEW S_Order_All AS
SELECT S_Order.*, SL_ProSort.ProSortName, SL_Brand.BrandName, SL_DaoGou.DaoGouName, SL_Store.StoreName
FROM S_Order
LEFT JOIN SL_ProSort ON S_Order.ProSortID = SL_ProSort.ProSortID
LEFT JOIN SL_Brand ON S_Order.BrandID = SL_Brand.BrandID
LEFT JOIN SL_DaoGou ON S_Order.DaoGouID = SL_DaoGou.DaoGouID
LEFT JOIN SL_Store ON S_Order.StoreID = SL_Store.StoreID;

CREATE VIEW SaleView AS
SELECT S_SaleDetail.SaleDetailID, S_SaleDetail.SaleID, S_SaleDetail.UserID, S_SaleDetail.BrandID,
       S_SaleDetail.ProSortID, S_SaleDetail.DaoGouID, S_SaleDetail.ProName, S_SaleDetail.OrderOther,
       S_SaleDetail.ProPrice, S_SaleDetail.ProSalePrice, S_SaleDetail.ProShuliang, S_SaleDetail.ProJifen,
       S_SaleDetail.FTiaoID, S_SaleDetail.FReturnFlag,
       S_Sale.SaleDate, S_Sale.PriceAll, S_Sale.JiFenAll, S_Sale.StoreID, S_Sale.AdminID, S_Sale.FBillNo,
       User_Info.User_ID, User_Info.User_Card, User_Info.User_Name,
       SL_Brand.BrandName, SL_ProSort.ProSortName, SL_DaoGou.DaoGouName
FROM S_SaleDetail
INNER JOIN S_Sale ON S_SaleDetail.SaleID = S_Sale.SaleID
LEFT JOIN User_Info ON S_Sale.UserID = User_Info.User_ID
LEFT JOIN SL_Brand ON S_SaleDetail.BrandID = SL_Brand.BrandID
LEFT JOIN SL_ProSort ON S_SaleDetail.ProSortID = SL_ProSort.ProSortID
LEFT JOIN SL_DaoGou ON S_SaleDetail.DaoGouID = SL_DaoGou.DaoGouID;

CREATE VIEW S_SaleDetail_All AS
SELECT S_SaleDetail.SaleDetailID, S_SaleDetail.SaleID, S_SaleDetail.UserID, S_SaleDetail.BrandID,
       S_SaleDetail.ProSortID, S_SaleDetail.DaoGouID, S_SaleDetail.ProName, S_SaleDetail.OrderOther,
       S_SaleDetail.ProPrice, S_SaleDetail.ProSalePrice, S_SaleDetail.ProShuliang, S_SaleDetail.ProJifen,
       S_SaleDetail.FTiaoID, S_SaleDetail.FReturnFlag,
       S_Sale.SaleDate, S_Sale.SaleInputDate, S_Sale.StoreID, S_Sale.AdminID, S_Sale.PriceAll,
       S_Sale.JiFenAll, S_Sale.FBillNo,
       User_Info.User_Card, User_Info.User_Name, SL_ProSort.ProSortName, SL_Store.StoreName,
       SL_DaoGou.DaoGouName, admin.Admin_Name, SL_Brand.BrandName
FROM S_SaleDetail
INNER JOIN S_Sale ON S_SaleDetail.SaleID = S_Sale.SaleID
LEFT JOIN User_Info ON S_SaleDetail.UserID = User_Info.User_ID
LEFT JOIN SL_ProSort ON S_SaleDetail.ProSortID = SL_ProSort.ProSortID
LEFT JOIN SL_Store ON S_Sale.StoreID = SL_Store.StoreID
LEFT JOIN SL_DaoGou ON S_SaleDetail.DaoGouID = SL_DaoGou.DaoGouID
LEFT JOIN admin ON S_Sale.AdminID = admin.Admin_ID
LEFT JOIN SL_Brand ON S_SaleDetail.BrandID = SL_Brand.BrandID;

CREATE VIEW S_Sale_All AS
SELECT S_Sale.*, User_Info.User_Card, User_Info.User_Name, SL_Store.StoreName, admin.Admin_Name
FROM S_Sale
LEFT JOIN User_Info ON S_Sale.UserID = User_Info.User_ID
LEFT JOIN SL_Store ON S_Sale.StoreID = SL_Store.StoreID
LEFT JOIN admin ON S_Sale.AdminID = admin.Admin_ID;

CREATE VIEW SL_SaleSingleView AS
SELECT S_Sale.*, User_Info.User_Card, User_Info.User_Name, SL_Store.StoreName, admin.Admin_Name
FROM S_Sale
LEFT JOIN User_Info ON S_Sale.UserID = User_Info.User_ID
LEFT JOIN SL_Store ON S_Sale.StoreID = SL_Store.StoreID
LEFT JOIN admin ON S_Sale.AdminID = admin.Admin_ID;

CREATE VIEW ServiceView AS
SELECT TblAddCardCount.*, User_Info.User_Name, User_Info.User_Card,
       TblServiceInfo.FServiceCard, TblServiceInfo.FServiceName, TblServiceInfo.FShowed
FROM TblAddCardCount
LEFT JOIN User_Info ON TblAddCardCount.FUserID = User_Info.User_ID
LEFT JOIN TblServiceInfo ON TblAddCardCount.FServiceID = TblServiceInfo.FID;

CREATE VIEW QueryServiceView AS
SELECT TblAddCardCount.*, User_Info.User_Name, User_Info.User_Card,
       TblServiceInfo.FServiceCard, TblServiceInfo.FServiceName, TblServiceInfo.FShowed
FROM TblAddCardCount
INNER JOIN TblServiceInfo ON TblAddCardCount.FServiceID = TblServiceInfo.FID
LEFT JOIN User_Info ON TblAddCardCount.FUserID = User_Info.User_ID;

CREATE VIEW AddCardCountView AS
SELECT TblAddCardCount.*, User_Info.User_Name, User_Info.User_Card,
       TblServiceInfo.FServiceCard, TblServiceInfo.FServiceName
FROM TblAddCardCount
LEFT JOIN User_Info ON TblAddCardCount.FUserID = User_Info.User_ID
LEFT JOIN TblServiceInfo ON TblAddCardCount.FServiceID = TblServiceInfo.FID;

CREATE VIEW AddCardCountHistoryView AS
SELECT TblAddCardCountHistory.*, User_Info.User_Name, User_Info.User_Card,
       TblServiceInfo.FServiceCard, TblServiceInfo.FServiceName,
       SL_DaoGou.DaoGouName, SL_Store.StoreName, admin.Admin_Name
FROM TblAddCardCountHistory
LEFT JOIN User_Info ON TblAddCardCountHistory.FUserID = User_Info.User_ID
LEFT JOIN TblServiceInfo ON TblAddCardCountHistory.FServiceID = TblServiceInfo.FID
LEFT JOIN SL_DaoGou ON TblAddCardCountHistory.FDaoGouID = SL_DaoGou.DaoGouID
LEFT JOIN SL_Store ON TblAddCardCountHistory.FStoreID = SL_Store.StoreID
LEFT JOIN admin ON TblAddCardCountHistory.FAdminID = admin.Admin_ID;

CREATE VIEW TblCardCountSaleView AS
SELECT TblCardCountSale.*,
       TblCardCountSaleHistory.FID AS HistoryFID, TblCardCountSaleHistory.FCount AS HistoryFCount,
       TblCardCountSaleHistory.FScore, TblCardCountSaleHistory.FDate AS HistoryFDate,
       TblCardCountSaleHistory.FMemo AS HistoryFMemo,
       User_Info.User_Name, User_Info.User_Card,
       TblServiceInfo.FServiceCard, TblServiceInfo.FServiceName,
       SL_DaoGou.DaoGouName, SL_Store.StoreName, admin.Admin_Name
FROM TblCardCountSale
INNER JOIN TblCardCountSaleHistory ON TblCardCountSale.FBillNo = TblCardCountSaleHistory.FBillNo
LEFT JOIN User_Info ON TblCardCountSale.FUserID = User_Info.User_ID
LEFT JOIN TblServiceInfo ON TblCardCountSale.FServiceID = TblServiceInfo.FID
LEFT JOIN SL_DaoGou ON TblCardCountSale.FDaogouID = SL_DaoGou.DaoGouID
LEFT JOIN SL_Store ON TblCardCountSale.FStoreID = SL_Store.StoreID
LEFT JOIN admin ON TblCardCountSale.FAdminID = admin.Admin_ID;

CREATE VIEW CardCountSaleDView AS
SELECT TblCardCountSaleHistory.*, User_Info.User_Name, User_Info.User_Card,
       TblServiceInfo.FServiceCard, TblServiceInfo.FServiceName,
       SL_DaoGou.DaoGouName, SL_Store.StoreName, admin.Admin_Name
FROM TblCardCountSaleHistory
LEFT JOIN User_Info ON TblCardCountSaleHistory.FUserID = User_Info.User_ID
LEFT JOIN TblServiceInfo ON TblCardCountSaleHistory.FServiceID = TblServiceInfo.FID
LEFT JOIN SL_DaoGou ON TblCardCountSaleHistory.FDaogouID = SL_DaoGou.DaoGouID
LEFT JOIN SL_Store ON TblCardCountSaleHistory.FStoreID = SL_Store.StoreID
LEFT JOIN admin ON TblCardCountSaleHistory.FAdminID = admin.Admin_ID;
