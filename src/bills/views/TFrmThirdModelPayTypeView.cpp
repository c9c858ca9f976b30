#include "bills/views/TFrmThirdModelPayTypeView.h"

#include "bills/TFrmThirdModelPayType.h"

TFrmThirdModelPayTypeView::TFrmThirdModelPayTypeView(TFrmThirdModelPayType& model) : BillPaymentView(model) {
    // a borderless window: its own frame and title line
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(styleSheet() + QStringLiteral(" TFrmThirdModelPayTypeView { border: 1px solid #7a8aa0; }"));
}
