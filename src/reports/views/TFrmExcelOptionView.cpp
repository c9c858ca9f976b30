/*
 * Builds a small always-on-top window with two buttons, one to export the sales header data and
 * one to export the sales detail data. It centres itself on its screen every time it is shown.
 */
#include "reports/views/TFrmExcelOptionView.h"

#include "reports/TFrmExcelOption.h"

#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFrmExcelOptionView::TFrmExcelOptionView(TFrmExcelOption& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmExcelOption"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);
    for (const auto& [name, text] :
         {std::pair{"btnSale", "导出销售主表数据"}, {"btnSaleDetail", "导出销售明细数据"}}) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        button->setMinimumSize(200, 36);
        layout->addWidget(button);
    }
    bindModel();
}

void TFrmExcelOptionView::showEvent(QShowEvent* event) {
    ScreenView::showEvent(event);
    // Centring runs after the base show handling, so frameGeometry has the shown size. When there
    // is no screen, the window stays where it was.
    if (const QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}
