/*
 * Builds the layout shared by the payment screens: five large-font caption and edit rows for
 * amount due, cash, card, amount received and change, followed by the OK and cancel buttons. The
 * edits carry the model's field names, and bindModel is called last to tie them up. The window
 * stays above other windows.
 */
#include "bills/views/BillPaymentView.h"

#include "bills/BillPaymentScreen.h"
#include "bills/views/BillWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

BillPaymentView::BillPaymentView(BillPaymentScreen& model) : ScreenView(model) {
    setObjectName(model.screenName());
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* frame = new QGroupBox(this);
    auto* g = new QGridLayout(frame);
    QFont big = font();
    // Captions and amounts are drawn four points larger than the window font.
    big.setPointSize(big.pointSize() + 4);
    const struct {
        const char* caption;
        const char* name;
    } rows[] = {{"应收金额", "edt_PayMoney"},
                {"现金", "edt_Cash"},
                {"储值卡", "edt_Card"},
                {"实收金额", "edt_RealMoney"},
                {"找零", "edt_PayZero"}};
    int r = 0;
    for (const auto& row : rows) {
        auto* caption = new QLabel(QString::fromUtf8(row.caption), frame);
        caption->setFont(big);
        auto* edit = named<QLineEdit>(frame, row.name);
        edit->setFont(big);
        edit->setMinimumWidth(180);
        edit->setAlignment(Qt::AlignRight);
        g->addWidget(caption, r, 0, Qt::AlignRight);
        // r++ moves each pair to the next grid row, in the same order as the rows table.
        g->addWidget(edit, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(named<QPushButton>(this, "BtnOk", QStringLiteral("   确  定")));
    buttons->addWidget(named<QPushButton>(this, "btnCancel", QStringLiteral("   取  消")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #eef0f2; }"));
    bindModel();
}
