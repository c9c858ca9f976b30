#include "countcards/TFrmCardCountReturn.h"

#include "base/DateText.h"
#include "base/LikePattern.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/MemberStore.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

#include <QSqlQuery>

namespace {
const QString kLines = QStringLiteral("SELECT TCCSH.FID AS \"序号\", UI.User_Card AS \"卡号\", UI.User_Name "
                                      "AS \"姓名\", TSI.FServiceName AS \"计次项目\", "
                                      "TCCSH.FCount AS \"消费次数\", SD.DaoGouName AS \"销售员\", "
                                      "SS.StoreName AS \"门店\", TCCSH.FBillNo AS \"单据号\", "
                                      "TCCSH.FScore AS \"积分\" FROM TblCardCountSaleHistory TCCSH "
                                      "INNER JOIN TblCardCountSale TCCS ON TCCSH.FBillNo = TCCS.FBillNo "
                                      "LEFT JOIN User_Info UI ON TCCSH.FUserID = UI.User_ID "
                                      "INNER JOIN TblServiceInfo TSI ON TCCSH.FServiceID = TSI.FID "
                                      "LEFT JOIN SL_DaoGou SD ON TCCSH.FDaogouID = SD.DaoGouID "
                                      "LEFT JOIN SL_Store SS ON TCCSH.FStoreID = SS.StoreID ");
} // namespace

TFrmCardCountReturn::TFrmCardCountReturn(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmCardCountReturn"), ctx.ui), ctx_(ctx),
      sales_(new SqlGridModel(ctx.db, this)), lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次卡退次");
    cbSelectUser.items = QStringList{QStringLiteral("会员卡号"), QStringLiteral("会员姓名")};
    cbSelectUser.itemIndex = 0;
    edtUserInfo.maxLength = 20;
    DBGrid1.model = sales_;
    DBGrid2.model = lines_;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(edtUserInfo, Event::Enter, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnMaster, Event::Click, [this] { btnMasterClick(); });
    on(btnDetail, Event::Click, [this] { btnDetailClick(); });
    on(QStringLiteral("DBGrid1"), Event::RowChange, [this] { DBGrid1CellClick(); });
    on(btnReturn, Event::Click, [this] { btnReturnClick(); });
    on(QStringLiteral("DBGrid2"), Event::DoubleClick, [this] { btnReturnClick(); });
}

void TFrmCardCountReturn::onShow() {
    cbDaoGou.items = ShopLists::allGuides(ctx_.db);
    cbDaoGou.itemIndex = -1;
    cbStore.items = ShopLists::allStores(ctx_.db);
    cbStore.itemIndex = -1;
    cbSelectUser.itemIndex = 0;
    member.clear();
    edtUserInfo.clear();
    setFocus(edtUserInfo);
    member.setCaptions(QString());
    memberId_ = 0;
    showSales(-1);
    showLines(QStringLiteral("TCCSH.FID = ?"), -1);
}

void TFrmCardCountReturn::showSales(int memberId) {
    sales_->load(
        QStringLiteral(
            "SELECT FID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FDate AS \"消费日期\", "
            "Admin_Name AS \"操作员\", FBillNo AS \"单据号\", FMemo AS \"备注\" "
            "FROM TblCardCountSaleView WHERE FUserID = ? ORDER BY FID, HistoryFID"),
        {memberId});
    DBGrid1.currentRow = -1;
}

void TFrmCardCountReturn::showLines(const QString& condition, const QVariant& value) {
    lines_->load(kLines + QStringLiteral("WHERE ") + condition + QStringLiteral(" ORDER BY TCCSH.FID"),
                 {value});
    DBGrid2.currentRow = lines_->rowCount() > 0 ? 0 : -1;
}

void TFrmCardCountReturn::btnOkClick() {
    const QString text = edtUserInfo.text.trimmed();
    if (text.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先指定会员信息!"));
        setFocus(edtUserInfo, true);
        return;
    }
    std::optional<Member> found;
    if (cbSelectUser.itemIndex == 1) {
        const QVariant id = ctx_.db.scalar(
            QStringLiteral(
                "SELECT User_ID FROM User_Info WHERE User_Name LIKE ? ESCAPE '\\' ORDER BY User_ID"),
            {LikePattern::contains(text)});
        if (id.isValid())
            found = MemberStore(ctx_.db).byId(id.toLongLong());
    } else {
        found = CardAcceptance::check(ctx_, text, CardAcceptance::lookUpOnly()).member;
    }
    if (!found) {
        ctx_.ui.showMessage(QStringLiteral("不存在该会员,请核对录入的会员信息是否正确!"));
        member.clear();
        setFocus(edtUserInfo, true);
        return;
    }
    member.show(*found);
    memberId_ = int(found->id);
    showSales(memberId_);
    showLines(QStringLiteral("TCCSH.FUserID = ?"), memberId_);
}

void TFrmCardCountReturn::DBGrid1CellClick() {
    if (sales_->rowCount() == 0 || DBGrid1.currentRow < 0)
        return;
    showLines(QStringLiteral("TCCSH.FBillNo = ?"),
              sales_->text(DBGrid1.currentRow, QStringLiteral("单据号")));
}

void TFrmCardCountReturn::btnReturnClick() {
    if (cbDaoGou.itemIndex < 0 || cbDaoGou.itemIndex >= cbDaoGou.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定销售员!"));
        setFocus(cbDaoGou);
        return;
    }
    if (cbStore.itemIndex < 0 || cbStore.itemIndex >= cbStore.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定门店!"));
        setFocus(cbStore);
        return;
    }
    if (lines_->rowCount() == 0)
        return;
    Database& db = ctx_.db;
    const int storeId = NameIds::id(db, NameIds::List::Store, cbStore.items.at(cbStore.itemIndex).trimmed());
    const int guideId =
        NameIds::id(db, NameIds::List::Guide, cbDaoGou.items.at(cbDaoGou.itemIndex).trimmed());
    if (!ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), QStringLiteral("确实需要退次吗?")))
        return;
    const int row = DBGrid2.currentRow >= 0 ? DBGrid2.currentRow : 0;
    const QString billNo = lines_->text(row, QStringLiteral("单据号"));
    const int adminId = ctx_.state.MyAdminID.trimmed().toInt();

    enum { Done, NoSale, AllReturned } outcome = NoSale;
    {
        Transaction tx(db);
        // the consumption of this bill that still holds uses (a bill of older data may hold several)
        QSqlQuery sale =
            db.exec(QStringLiteral("SELECT FID, FUserID, FServiceID, FCount, FMemo FROM TblCardCountSale "
                                   "WHERE FBillNo = ? ORDER BY CASE WHEN FCount > 0 THEN 0 ELSE 1 END, FID"),
                    {billNo});
        if (sale.next()) {
            const QVariant saleId = sale.value(0);
            const int userId = sale.value(1).toInt();
            const int serviceId = sale.value(2).toInt();
            const int count = sale.value(3).toInt();
            const QString remark = sale.value(4).toString().trimmed() + QStringLiteral("退货");
            outcome = AllReturned;
            // lowered only while it still holds the uses read: a second return finds nothing left
            if (count > 0 &&
                db.exec(QStringLiteral(
                            "UPDATE TblCardCountSale SET FCount = FCount - ? WHERE FID = ? AND FCount >= ?"),
                        {count, saleId, count})
                        .numRowsAffected() == 1) {
                const QString stamp = DateText::now();
                db.exec(QStringLiteral(
                            "INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                            "FDaogouID, FStoreID, FDate, FAdminID, FScore, FMemo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                        {billNo, userId, serviceId, -count, guideId, storeId, stamp, adminId, remark});
                const QVariant recordId = db.scalar(
                    QStringLiteral(
                        "SELECT FID FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ? ORDER BY FID"),
                    {userId, serviceId});
                db.exec(QStringLiteral(
                            "UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount + ? WHERE FID = ?"),
                        {count, recordId.isValid() ? recordId : QVariant(0)});
                db.exec(
                    QStringLiteral("INSERT INTO TblCardCountReturn (FBillNo, FUserID, FAdminID, FStoreID, "
                                   "FServiceID, FDate, FCount, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {billNo, userId, adminId, storeId, serviceId, stamp, -count, remark});
                tx.commit();
                outcome = Done;
            }
        }
    }
    if (outcome == NoSale) {
        ctx_.ui.showMessage(QStringLiteral("计次消费明细中不存在消费明细记录!"));
        return;
    }
    if (outcome == AllReturned) {
        ctx_.ui.showMessage(QStringLiteral("该消费记录已全部退次,不能重复退次!"));
        return;
    }
    ctx_.ui.showMessage(QStringLiteral("退次操作成功!"));
    btnOkClick();
}

void TFrmCardCountReturn::btnCloseClick() {
    onShow();
    ctx_.ui.closeScreen(*this);
}

void TFrmCardCountReturn::btnMasterClick() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}

void TFrmCardCountReturn::btnDetailClick() {
    ExportToSpreadsheet(ctx_, DBGrid2);
}
