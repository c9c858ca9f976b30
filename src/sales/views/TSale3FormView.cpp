/*
 * Supplies the code-based variant of the consumption screen. build gets this screen's button
 * names. The product frame starts with a code field plus scan and manual buttons, then brand and
 * category. Focus moves choose which button Enter presses.
 */
#include "sales/views/TSale3FormView.h"

#include "sales/TSale3Form.h"
#include "sales/views/EnterKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TSale3FormView::TSale3FormView(TSale3Form& model) : ConsumptionScreenView(model) {
    setObjectName(QStringLiteral("TSale3Form"));
    build({"BtnOk", "BtnCancel", "BtnJoinBuy", "BtnCancelBuy", "BtnDeleteItem", "BtnPayMoney", "BtnView",
           "查看明细"});
}

int TSale3FormView::addProductSelection(QGridLayout* grid, QWidget* frame) {
    grid->addWidget(new QLabel(QStringLiteral("编码："), frame), 0, 0, Qt::AlignRight);
    auto* code = new QLineEdit(frame);
    code->setObjectName(QStringLiteral("edtCode"));
    auto* scan = new QPushButton(QStringLiteral("扫码"), frame);
    scan->setObjectName(QStringLiteral("BtnScanCode"));
    auto* search = new QPushButton(QStringLiteral("手工"), frame);
    search->setObjectName(QStringLiteral("btnQueryHand"));
    auto* row = new QHBoxLayout;
    row->addWidget(code, 1);
    row->addWidget(scan);
    row->addWidget(search);
    // The code row spans grid columns 1 to 3, so both buttons sit beside the field.
    grid->addLayout(row, 0, 1, 1, 3);
    addEdit(grid, frame, 1, "品牌：", "edtMark");
    addEdit(grid, frame, 1, "分类：", "edtSort", 2);
    // Rows 0 and 1 are used, so the caller continues at row 2.
    return 2;
}

void TSale3FormView::focusMoved(QWidget* from, QWidget* to) {
    const QString into = to->objectName();
    const QString outOf = from ? from->objectName() : QString();
    QPushButton* current = enterKeys_->defaultButton();
    // Entering a field is tested before leaving one, so moving from the card field into the code
    // field picks the scan button rather than none. Any move matching no case keeps the current
    // default.
    if (into == QLatin1String("UserCard"))
        current = button("BtnOk");
    else if (into == QLatin1String("edtCode"))
        current = button("BtnScanCode");
    else if (into == QLatin1String("EditProName"))
        current = button("BtnJoinBuy");
    else if (into == QLatin1String("BtnPayMoney") || outOf == QLatin1String("UserCard") ||
             outOf == QLatin1String("edtCode"))
        current = nullptr; // after a line is added, and on leaving the card or code field
    enterKeys_->setDefault(current);
}
