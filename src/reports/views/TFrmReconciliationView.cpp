/*
 * Builds the reconciliation window for a TFrmReconciliation model. A period row holds two dates
 * and the count, print and close buttons. The stored-value box lays out the balance equation term
 * by term plus the current card balance, above a store list and a list of members whose records
 * disagree with their balance. The count-card box has a service-item list and a list of mismatched
 * cards. Every list has a bold caption above it and its own export button below it.
 */
#include "reports/views/TFrmReconciliationView.h"

#include "reports/TFrmReconciliation.h"
#include "ui/widgets/FormKit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QDateEdit* periodPicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Makes a right-aligned figure at least 90 wide; eight of these share one grid row in the
// equation.
QLabel* equationFigure(QWidget* parent, const char* name) {
    QLabel* l = FormKit::value(parent, name);
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A list with its check line above it and its export button below, right.
QVBoxLayout* listWithExport(QWidget* parent, const QString& title, const char* gridName,
                            const char* buttonName, const char* checkName = nullptr) {
    auto* l = new QVBoxLayout;
    auto* caption = new QLabel(title, parent);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    l->addWidget(caption);
    // Without a check name no check label is added, so the grid follows the caption directly.
    if (checkName)
        l->addWidget(FormKit::value(parent, checkName));
    // The grid alone takes the column's spare height.
    l->addWidget(FormKit::grid(parent, gridName), 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(FormKit::button(parent, buttonName, QStringLiteral("导出Excel")));
    l->addLayout(b);
    return l;
}
} // namespace

TFrmReconciliationView::TFrmReconciliationView(TFrmReconciliation& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmReconciliation"));

    auto* periodBox = new QGroupBox(QStringLiteral(" 对 账 期 间 "), this);
    auto* p = new QHBoxLayout(periodBox);
    p->addWidget(new QLabel(QStringLiteral("开始日期："), periodBox));
    p->addWidget(periodPicker(periodBox, "dtpFrom"));
    p->addWidget(new QLabel(QStringLiteral("至"), periodBox));
    p->addWidget(periodPicker(periodBox, "dtpTo"));
    p->addStretch(1);
    p->addWidget(FormKit::button(periodBox, "btnCount", QStringLiteral("   对  账   ")));
    p->addWidget(FormKit::button(periodBox, "btnPrint", QStringLiteral("   打  印   ")));
    p->addWidget(FormKit::button(periodBox, "btnClose", QStringLiteral("   关  闭   ")));

    auto* moneyBox = new QGroupBox(QStringLiteral(" 储 值 "), this);
    auto* m = new QVBoxLayout(moneyBox);
    // the equation as it reads: opening + imported + recharges - withdrawals - payments + returns = closing
    auto* equation = new QGridLayout;
    const std::pair<const char*, const char*> terms[] = {
        {"期初余额", "lbl_Opening"},  {"+ 导入", "lbl_Imported"}, {"+ 充值", "lbl_Recharged"},
        {"- 提现", "lbl_Withdrawn"},  {"- 储值消费", "lbl_Paid"}, {"+ 退货退回储值", "lbl_Returned"},
        {"= 期末余额", "lbl_Closing"}};
    // Each term puts its caption in row 0 and its figure in row 1 of the same column, so the seven
    // terms fill columns 0 to 6.
    int column = 0;
    for (const auto& [caption, name] : terms) {
        auto* c = new QLabel(QString::fromUtf8(caption), moneyBox);
        c->setAlignment(Qt::AlignCenter);
        equation->addWidget(c, 0, column);
        equation->addWidget(equationFigure(moneyBox, name), 1, column);
        ++column;
    }
    // The current balance takes column 7, after the closing balance, and is not one of the
    // equation's terms.
    auto* nowCaption = new QLabel(QStringLiteral("现卡内余额"), moneyBox);
    nowCaption->setAlignment(Qt::AlignCenter);
    equation->addWidget(nowCaption, 0, column);
    equation->addWidget(equationFigure(moneyBox, "lbl_BalanceNow"), 1, column);
    m->addLayout(equation);
    auto* moneyLists = new QHBoxLayout;
    // Stores get three parts of the width and mismatched members two; the count-card box below
    // uses the same 3:2 split.
    moneyLists->addLayout(listWithExport(moneyBox, QStringLiteral("各门店"), "grdStores", "btnExcelStores"), 3);
    moneyLists->addLayout(listWithExport(moneyBox, QStringLiteral("记录与余额不符的会员"), "grdMembers",
                                         "btnExcelMembers", "lbl_MemberCheck"),
                          2);
    m->addLayout(moneyLists, 1);

    auto* cardBox = new QGroupBox(QStringLiteral(" 计 次 卡 "), this);
    auto* c = new QHBoxLayout(cardBox);
    c->addLayout(listWithExport(cardBox, QStringLiteral("各服务项目"), "grdItems", "btnExcelItems"), 3);
    c->addLayout(listWithExport(cardBox, QStringLiteral("记录与剩余次数不符的计次卡"), "grdCards",
                                "btnExcelCards", "lbl_CardCheck"),
                 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(periodBox);
    layout->addWidget(moneyBox, 3);
    layout->addWidget(cardBox, 2);
    resize(1000, 720);
    bindModel();
}
