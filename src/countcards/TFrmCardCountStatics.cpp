#include "countcards/TFrmCardCountStatics.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "countcards/ServiceItemLookups.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

#include <QSqlQuery>

namespace {
const QString kAll = QStringLiteral("全部");

const QString kTopUpList = QStringLiteral(
    "SELECT FID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FServiceName AS \"计次项目\", "
    "FDate AS \"充次日期\", FCount AS \"充次次数\", FAfterCount AS \"可用次数\", FPayMoney AS \"充次金额\", "
    "FScore AS \"积分\", DaoGouName AS \"销售员\", StoreName AS \"门店\", Admin_Name AS \"操作员\", "
    "FMemo AS \"备注\" FROM AddCardCountHistoryView");

const QString kSaleList = QStringLiteral(
    "SELECT FID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FServiceName AS \"计次项目\", "
    "FCount AS \"消费次数\", DaoGouName AS \"销售员\", StoreName AS \"门店\", Admin_Name AS \"操作员\", "
    "FScore AS \"积分\", FDate AS \"消费日期\", FMemo AS \"备注\" FROM CardCountSaleDView");

void fillWithAll(Field& list, const QStringList& names) {
    list.items = QStringList{kAll} + names;
    list.itemIndex = 0;
}

QString selected(const Field& list) {
    return list.itemIndex >= 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex).trimmed()
                                                                     : QString();
}
} // namespace

TFrmCardCountStatics::TFrmCardCountStatics(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmCardCountStatics"), ctx.ui), ctx_(ctx),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次统计");
    DBGrid1.model = list_;
    on(btnStatics, Event::Click, [this] { btnStaticsClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(BitBtn1, Event::Click, [this] { BitBtn1Click(); });
    on(rbAddCardCount, Event::Click, [this] { rbCardSaleCount.checked = !rbAddCardCount.checked; });
    on(rbCardSaleCount, Event::Click, [this] { rbAddCardCount.checked = !rbCardSaleCount.checked; });
}

void TFrmCardCountStatics::resetTotals() {
    lblTotalCardCount.text = QStringLiteral("0.00");
    lblTotalAddCardCount.text = QStringLiteral("0");
    lblTotalAddCountScore.text = QStringLiteral("0");
    lblTotalSaleCount.text = QStringLiteral("0");
}

void TFrmCardCountStatics::onShow() {
    const QString today = DateText::formatDate(QDate::currentDate());
    BeginDate.text = today;
    EndDate.text = today;
    rbAddCardCount.checked = true;
    rbCardSaleCount.checked = false;
    resetTotals();
    list_->load(kTopUpList + QStringLiteral(" WHERE FID = -1"));
    Database& db = ctx_.db;
    fillWithAll(cbService, ServiceItemLookups::shownNames(db));
    fillWithAll(cbSalePerson, ShopLists::guides(db));
    const QStringList stores = ShopLists::stores(db, ctx_.state.MyDianMianID);
    fillWithAll(cbStore, stores);
    fillWithAll(cbAdmin, ShopLists::allOperators(db));
    if (stores.isEmpty()) {
        cbStore.itemIndex = -1; // every figure is then filtered on a store that does not exist
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
    }
}

void TFrmCardCountStatics::btnStaticsClick() {
    resetTotals();
    const QDate first = QDate::fromString(BeginDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(EndDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    Database& db = ctx_.db;
    struct Filter {
        const Field& list;
        const char* column;
    };
    const Filter filters[] = {
        {cbService, "FServiceID"}, {cbSalePerson, "FDaoGouID"}, {cbStore, "FStoreID"}, {cbAdmin, "FAdminID"}};
    const QList<qint64> ids{ServiceItemLookups::idByName(db, selected(cbService)),
                            NameIds::id(db, NameIds::List::Guide, selected(cbSalePerson)),
                            NameIds::id(db, NameIds::List::Store, selected(cbStore)),
                            NameIds::id(db, NameIds::List::Operator, selected(cbAdmin))};
    if (!first.isValid() || !last.isValid() || last < first) {
        ctx_.ui.showMessage(QStringLiteral("开始日期不能大于结束日期!"));
        return;
    }
    // whole days: from the first day's start up to the start of the day after the last
    QString where = QStringLiteral(" WHERE FDate >= ? AND FDate < ?");
    QVariantList values{DateText::format(first.startOfDay()), DateText::format(last.addDays(1).startOfDay())};
    for (int i = 0; i < 4; ++i) {
        if (filters[i].list.itemIndex == 0)
            continue; // "全部"
        where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(filters[i].column));
        values << ids.at(i);
    }
    if (rbAddCardCount.checked) {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT sum(FPayMoney), sum(FCount), sum(FScore) FROM TblAddCardCountHistory") +
                where,
            values);
        if (q.next()) {
            if (!q.value(0).isNull())
                lblTotalCardCount.text = Money::fromVariant(q.value(0)).toFixed2();
            if (!q.value(1).isNull())
                lblTotalAddCardCount.text = QString::number(q.value(1).toLongLong());
            if (!q.value(2).isNull())
                lblTotalAddCountScore.text = QString::number(q.value(2).toLongLong());
        }
        list_->load(kTopUpList + where, values);
    } else {
        const QVariant used =
            db.scalar(QStringLiteral("SELECT sum(FCount) FROM TblCardCountSaleHistory") + where, values);
        if (used.isValid() && !used.isNull())
            lblTotalSaleCount.text = QString::number(used.toLongLong());
        list_->load(kSaleList + where, values);
    }
    DBGrid1.currentRow = -1;
}

void TFrmCardCountStatics::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFrmCardCountStatics::BitBtn1Click() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}
