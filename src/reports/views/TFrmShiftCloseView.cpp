/*
 * Builds the shift close window for a TFrmShiftClose model. It shows a header with till, operator
 * and opening time, the float field with the open button, two columns of shift figures, then the
 * expected cash, counted cash and difference, and the close and cancel buttons. The widgets are
 * made through named with the object names of the model's fields. bindModel is called once they
 * all exist.
 */
#include "reports/views/TFrmShiftCloseView.h"

#include "reports/TFrmShiftClose.h"
#include "ui/widgets/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct Row {
    const char* caption;
    const char* name;
};

// Makes a figure label at least 110 wide, right-aligned and in the figure colour.
QLabel* figure(QWidget* parent, const char* name) {
    auto* l = named<QLabel>(parent, name);
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color:#1f3f8f;"));
    return l;
}

// Makes a titled box with one caption and figure row per entry, with the captions right-aligned in
// column 0. The empty stretching row after the last entry keeps the rows at the top when the two
// boxes differ in height, as they do here with five rows against six.
QGroupBox* column(QWidget* parent, const QString& title, std::initializer_list<Row> rows) {
    auto* box = new QGroupBox(title, parent);
    auto* g = new QGridLayout(box);
    int r = 0;
    for (const Row& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(row.caption), box), r, 0, Qt::AlignRight);
        g->addWidget(figure(box, row.name), r++, 1);
    }
    g->setRowStretch(r, 1);
    return box;
}
} // namespace

TFrmShiftCloseView::TFrmShiftCloseView(TFrmShiftClose& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmShiftClose"));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    // Header figures keep the figure colour but not figure()'s width or alignment, so each sits
    // right after its caption.
    for (const Row& row : {Row{"收银台：", "lblTill"}, Row{"操作员：", "lblOperator"}, Row{"开班时间：", "lblOpenDate"}}) {
        head->addWidget(new QLabel(QString::fromUtf8(row.caption), this));
        auto* l = named<QLabel>(this, row.name);
        l->setStyleSheet(QStringLiteral("color:#1f3f8f;"));
        head->addWidget(l);
        head->addSpacing(16);
    }
    head->addStretch();
    layout->addLayout(head);

    auto* open = new QHBoxLayout;
    open->addWidget(new QLabel(QStringLiteral("备用金："), this));
    auto* floatEdit = named<QLineEdit>(this, "edtFloat");
    floatEdit->setAlignment(Qt::AlignRight);
    floatEdit->setMaximumWidth(120);
    open->addWidget(floatEdit);
    open->addWidget(named<QPushButton>(this, "btnOpen", QStringLiteral("开班")));
    open->addStretch();
    layout->addLayout(open);

    auto* columns = new QHBoxLayout;
    columns->addWidget(column(this, QStringLiteral("收款"),
                              {{"销售笔数：", "lblSaleCount"},
                               {"现金收款：", "lblSaleCash"},
                               {"储值卡收款：", "lblSaleCard"},
                               {"其中组合支付现金：", "lblSplitCash"},
                               {"计次卡消费：", "lblCountCard"}}));
    columns->addWidget(column(this, QStringLiteral("收现与付现"),
                              {{"充值收现：", "lblRechargeCash"},
                               {"计次卡充次收现：", "lblTopUpCash"},
                               {"取款付现：", "lblWithdrawCash"},
                               {"退货笔数：", "lblReturnCount"},
                               {"退货退现：", "lblReturnCash"},
                               {"退货退储值：", "lblReturnCard"}}));
    layout->addLayout(columns);

    auto* cash = new QGridLayout;
    cash->addWidget(new QLabel(QStringLiteral("应有现金（备用金＋收现－付现）："), this), 0, 0, Qt::AlignRight);
    cash->addWidget(figure(this, "lblExpectedCash"), 0, 1);
    cash->addWidget(new QLabel(QStringLiteral("实点现金："), this), 1, 0, Qt::AlignRight);
    auto* counted = named<QLineEdit>(this, "edtCounted");
    counted->setAlignment(Qt::AlignRight);
    cash->addWidget(counted, 1, 1);
    cash->addWidget(new QLabel(QStringLiteral("差额（实点－应有）："), this), 2, 0, Qt::AlignRight);
    auto* difference = figure(this, "lblDifference");
    // This replaces figure()'s whole stylesheet, so the difference gets its own colour and bold
    // weight.
    difference->setStyleSheet(QStringLiteral("color:#8a1c1c; font-weight:bold;"));
    cash->addWidget(difference, 2, 1);
    // Empty column 2 takes the stretch, so the caption and figure columns keep their natural width
    // on the left.
    cash->setColumnStretch(2, 1);
    layout->addLayout(cash);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(named<QPushButton>(this, "btnClose", QStringLiteral("交班")));
    buttons->addWidget(named<QPushButton>(this, "btnCancel", QStringLiteral("关闭")));
    layout->addLayout(buttons);
    // Called last, once every named widget exists.
    bindModel();
}
