-- the inventory counters a sale line moved (its article's sold and stock figures), written with the
-- line by the payment and, negated, with the line's return copy: a return moves exactly these back
CREATE TABLE IF NOT EXISTS S_SaleStock (
    SaleDetailID integer PRIMARY KEY,
    Pro_HuoID integer NOT NULL,
    StockNum integer NOT NULL,
    StockJinE numeric(19,4) NOT NULL
);
CREATE INDEX IF NOT EXISTS IX_S_SaleStock_Pro_HuoID ON S_SaleStock (Pro_HuoID);
-- lines paid before: a bill's line whose bar code names an article, on a till of the inventory
-- front-end mode, moved that article's counters when it was paid (unless it is returned already)
INSERT INTO S_SaleStock (SaleDetailID, Pro_HuoID, StockNum, StockJinE)
SELECT d.SaleDetailID, k.Pro_HuoID, d.ProShuliang, round(d.ProSalePrice * d.ProShuliang, 4)
FROM S_SaleDetail d
INNER JOIN S_Sale s ON s.SaleID = d.SaleID
INNER JOIN Pro_Tiao t ON t.Pro_TiaoID = d.FTiaoID
INNER JOIN Pro_Kuan k ON k.Pro_KuanID = t.Pro_KuanID
INNER JOIN Pro_Huo h ON h.Pro_HuoID = k.Pro_HuoID
WHERE d.FTiaoID <> 0 AND d.ProShuliang > 0 AND d.FReturnFlag = 0 AND s.FBillNo LIKE '零售%'
  AND (SELECT max(SaoMaYes) FROM DataSeting) = '2'
  AND NOT EXISTS (SELECT 1 FROM S_SaleStock m WHERE m.SaleDetailID = d.SaleDetailID);
