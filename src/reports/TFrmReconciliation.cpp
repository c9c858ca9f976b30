/*
 * Builds the reconciliation screen over four value tables. Counting checks that the operator is an
 * administrator and that the period is valid. It then gathers the money figures, the member
 * mismatches, the per-item uses and the card mismatches into one ReconciliationPrintout::Content.
 * show() writes that content into the labels and tables and keeps it in shown_. Printing uses only
 * shown_, so it prints what was last counted; clear() empties shown_ and every list, both on show
 * and whenever the period is refused.
 */
#include "reports/TFrmReconciliation.h"

#include "base/DateText.h"
#include "base/ShellTexts.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrinter.h"
#include "screen/LoginState.h"
#include "screen/ValueTableModel.h"
#include "shop/ExportToSpreadsheet.h"

#include <QTimer>

namespace {
// reset also takes a list of column positions counted in these headers, so adding or moving a
// header means changing the matching positions in clear() and show() too.
const QStringList kStoreColumns{QStringLiteral("门店"),         QStringLiteral("期初余额"),
                                QStringLiteral("导入"),         QStringLiteral("充值"),
                                QStringLiteral("提现"),         QStringLiteral("储值消费"),
                                QStringLiteral("退货退回储值"), QStringLiteral("期末余额")};
const QStringList kMemberColumns{QStringLiteral("序号"), QStringLiteral("卡号"), QStringLiteral("姓名"),
                                 QStringLiteral("储值金额"), QStringLiteral("记录合计"),
                                 QStringLiteral("差额")};
const QStringList kItemColumns{QStringLiteral("服务项目"), QStringLiteral("期初剩余"), QStringLiteral("售出次数"),
                               QStringLiteral("使用次数"), QStringLiteral("退回次数"),
                               QStringLiteral("期末剩余")};
const QStringList kCardColumns{QStringLiteral("序号"),     QStringLiteral("卡号"),     QStringLiteral("姓名"),
                               QStringLiteral("服务项目"), QStringLiteral("剩余次数"), QStringLiteral("记录合计")};

QString money(Money m) {
    return m.toFixed2();
}

// Store rows leave opening and closing empty, since the figures hold a single opening and closing
// for all stores; only the total row passes them in.
QStringList moneyRow(const StoredValueReconciliation::Moves& m, const QString& opening = {},
                     const QString& closing = {}) {
    return {m.storeName,        opening,       money(m.imported), money(m.recharged),
            money(m.withdrawn), money(m.paid), money(m.returned), closing};
}
} // namespace

TFrmReconciliation::TFrmReconciliation(AppContext& ctx, ReceiptOutput& printer)
    : ScreenModel(QStringLiteral("TFrmReconciliation"), ctx.ui), ctx_(ctx), printer_(printer),
      stores_(new ValueTableModel(this)), members_(new ValueTableModel(this)), items_(new ValueTableModel(this)),
      cards_(new ValueTableModel(this)) {
    caption = QStringLiteral("储值对账");
    grdStores.model = stores_;
    grdMembers.model = members_;
    grdItems.model = items_;
    grdCards.model = cards_;
    for (Field* f : {&lbl_Opening, &lbl_Imported, &lbl_Recharged, &lbl_Withdrawn, &lbl_Paid, &lbl_Returned,
                     &lbl_Closing, &lbl_BalanceNow, &lbl_MemberCheck, &lbl_CardCheck})
        f->readOnly = true;
    // Cleared once here so the labels read 0.00 and the lists have their headers before any count.
    clear();

    on(btnCount, Event::Click, [this] { btnCountClick(); });
    on(btnPrint, Event::Click, [this] { btnPrintClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnExcelStores, Event::Click, [this] { exportList(grdStores, QStringLiteral("储值对账")); });
    on(btnExcelMembers, Event::Click, [this] { exportList(grdMembers, QStringLiteral("储值不符会员")); });
    on(btnExcelItems, Event::Click, [this] { exportList(grdItems, QStringLiteral("计次卡对账")); });
    on(btnExcelCards, Event::Click, [this] { exportList(grdCards, QStringLiteral("计次卡不符")); });
}

void TFrmReconciliation::clear() {
    // Without shown_, Print refuses with "请先对账！" until a count succeeds.
    shown_.reset();
    for (Field* f : {&lbl_Opening, &lbl_Imported, &lbl_Recharged, &lbl_Withdrawn, &lbl_Paid, &lbl_Returned,
                     &lbl_Closing, &lbl_BalanceNow})
        f->text = QStringLiteral("0.00");
    lbl_MemberCheck.text.clear();
    lbl_CardCheck.text.clear();
    stores_->reset(kStoreColumns, {1, 2, 3, 4, 5, 6, 7}, {});
    members_->reset(kMemberColumns, {0, 3, 4, 5}, {});
    items_->reset(kItemColumns, {1, 2, 3, 4, 5}, {});
    cards_->reset(kCardColumns, {0, 4, 5}, {});
}

void TFrmReconciliation::FormShow() {
    clear();
    if (!ctx_.state.isAdministrator()) {
        // the screen closes once it is up, however it was opened
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
        return;
    }
    // the month so far
    const QDate today = QDate::currentDate();
    // The first of the current month through today; for example, a today of the 17th gives the 1st
    // to the 17th of the same month.
    dtpFrom.text = DateText::formatDate(QDate(today.year(), today.month(), 1));
    dtpTo.text = DateText::formatDate(today);
    btnCountClick();
}

std::optional<std::pair<QDate, QDate>> TFrmReconciliation::period() {
    // left(10) keeps only a leading "yyyy-MM-dd", so text with a time after the date still parses;
    // any other form gives an invalid date.
    const QDate first = QDate::fromString(dtpFrom.text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(dtpTo.text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid() || !last.isValid()) {
        ctx_.ui.showMessage(QStringLiteral("请选择正确的日期！"));
        // Focus goes to dtpFrom unless dtpFrom alone is valid, in which case it goes to dtpTo.
        setFocus(first.isValid() ? dtpTo : dtpFrom);
        return std::nullopt;
    }
    // A period of one day (first equal to last) is accepted.
    if (last < first) {
        ctx_.ui.showMessage(QStringLiteral("结束日期不能早于开始日期！"));
        setFocus(dtpTo);
        return std::nullopt;
    }
    return std::make_pair(first, last);
}

void TFrmReconciliation::btnCountClick() {
    // Checked on every count, not only when the screen is shown.
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    const auto days = period();
    if (!days) {
        // Clearing on a refused period drops the earlier result, so nothing stays printable for
        // dates the fields no longer show.
        clear();
        return;
    }
    ReconciliationPrintout::Content c;
    c.first = days->first;
    c.last = days->second;
    c.money = StoredValueReconciliation(ctx_.db).figures(c.first, c.last);
    // mismatches() takes no dates, so the member and card lists do not depend on the chosen
    // period.
    c.members = StoredValueReconciliation(ctx_.db).mismatches();
    c.uses = CountCardReconciliation(ctx_.db).figures(c.first, c.last);
    c.cards = CountCardReconciliation(ctx_.db).mismatches();
    show(c);
}

void TFrmReconciliation::show(const ReconciliationPrintout::Content& c) {
    const StoredValueReconciliation::Figures& f = c.money;
    lbl_Opening.text = money(f.opening);
    lbl_Imported.text = money(f.total.imported);
    lbl_Recharged.text = money(f.total.recharged);
    lbl_Withdrawn.text = money(f.total.withdrawn);
    lbl_Paid.text = money(f.total.paid);
    lbl_Returned.text = money(f.total.returned);
    lbl_Closing.text = money(f.closing);
    lbl_BalanceNow.text = money(f.balanceNow);

    QList<QStringList> rows;
    for (const StoredValueReconciliation::Moves& m : f.stores)
        rows << moneyRow(m);
    // The total row comes last and is the only row that carries opening and closing.
    rows << moneyRow(f.total, money(f.opening), money(f.closing));
    stores_->reset(kStoreColumns, {1, 2, 3, 4, 5, 6, 7}, rows);

    rows.clear();
    for (const StoredValueReconciliation::Mismatch& m : c.members)
        rows << QStringList{QString::number(m.memberId), m.card, m.name, money(m.balance), money(m.history),
                            money(m.balance - m.history)};
    members_->reset(kMemberColumns, {0, 3, 4, 5}, rows);
    lbl_MemberCheck.text = c.members.empty()
                               ? QStringLiteral("每位会员的储值记录与余额相符")
                               : QStringLiteral("有%1位会员的储值记录与余额不符！").arg(c.members.size());

    rows.clear();
    CountCardReconciliation::Uses total;
    // The 合计 row is summed here from the item rows, not read from the reconciliation.
    total.serviceName = QStringLiteral("合计");
    for (const CountCardReconciliation::Uses& u : c.uses) {
        rows << QStringList{u.serviceName,          QString::number(u.opening),  QString::number(u.sold),
                            QString::number(u.used), QString::number(u.returned), QString::number(u.closing)};
        total.opening += u.opening;
        total.sold += u.sold;
        total.used += u.used;
        total.returned += u.returned;
        total.closing += u.closing;
    }
    // Appended even when there are no uses, so the item list always ends with a 合计 row.
    rows << QStringList{total.serviceName,          QString::number(total.opening),
                        QString::number(total.sold), QString::number(total.used),
                        QString::number(total.returned), QString::number(total.closing)};
    items_->reset(kItemColumns, {1, 2, 3, 4, 5}, rows);

    rows.clear();
    for (const CountCardReconciliation::Mismatch& m : c.cards)
        rows << QStringList{QString::number(m.memberId), m.card, m.name, m.serviceName, QString::number(m.left),
                            QString::number(m.history)};
    cards_->reset(kCardColumns, {0, 4, 5}, rows);
    lbl_CardCheck.text = c.cards.empty()
                             ? QStringLiteral("每张计次卡的记录与剩余次数相符")
                             : QStringLiteral("有%1张计次卡的记录与剩余次数不符！").arg(c.cards.size());
    // No row stays selected after the lists are refilled.
    for (Grid* g : {&grdStores, &grdMembers, &grdItems, &grdCards})
        g->currentRow = -1;
    // A copy of exactly what the screen shows, for btnPrintClick.
    shown_ = c;
}

void TFrmReconciliation::btnPrintClick() {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    if (!shown_) {
        ctx_.ui.showMessage(QStringLiteral("请先对账！"));
        return;
    }
    const int paper = ctx_.state.PrintBig == 2 ? 80 : 58;
    try {
        // Printed with the trimmed operator name and the time of printing, which can be later than
        // the count.
        printer_.print(ReconciliationPrintout::build(*shown_, paper, ctx_.state.MyAdminName.trimmed(),
                                                     QDateTime::currentDateTime()));
    } catch (const ReceiptError& e) {
        ctx_.ui.showMessage(ReceiptPrinter::failureText(e.text()));
    }
}

void TFrmReconciliation::exportList(const Grid& grid, const QString& name) {
    // Exports the grid's own model under the given name.
    ExportToSpreadsheet(ctx_.ui, *grid.model, name);
}

void TFrmReconciliation::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}
