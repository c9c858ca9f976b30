/*
 * Supplies the list-based variant of the consumption screen. build gets this screen's button
 * names. The product frame's first row holds brand and category combo boxes. Focus moves choose
 * which button Enter presses.
 */
#include "sales/views/TSaleFormView.h"

#include "sales/TSaleForm.h"
#include "sales/views/EnterKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TSaleFormView::TSaleFormView(TSaleForm& model) : ConsumptionScreenView(model) {
    setObjectName(QStringLiteral("TSaleForm"));
    build({"BtnOk", "BtnCancel", "BtnJoinBuy", "BtnCancelBuy", "BtnDeleteItem", "BtnPayMoney", "BtnView",
           "消费历史"});
}

int TSaleFormView::addProductSelection(QGridLayout* grid, QWidget* frame) {
    const auto list = [frame](const char* name) {
        auto* c = new QComboBox(frame);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(120);
        return c;
    };
    grid->addWidget(new QLabel(QStringLiteral("品牌："), frame), 0, 0, Qt::AlignRight);
    grid->addWidget(list("ComboBoxBrand"), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("分类："), frame), 0, 2, Qt::AlignRight);
    grid->addWidget(list("ComboBoxSort"), 0, 3);
    // One row is used, so the caller continues at row 1.
    return 1;
}

// Moves between other fields leave the default as it was, so after leaving the card field Enter
// keeps adding lines until the card field gets the focus again.
void TSaleFormView::focusMoved(QWidget* from, QWidget* to) {
    // Enter identifies the card while the card field has the focus, and adds the line elsewhere
    if (to->objectName() == QLatin1String("UserCard"))
        enterKeys_->setDefault(button("BtnOk"));
    else if ((from && from->objectName() == QLatin1String("UserCard")) ||
             to->objectName() == QLatin1String("EditProName"))
        enterKeys_->setDefault(button("BtnJoinBuy"));
}
