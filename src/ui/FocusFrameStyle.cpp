/*
 * Wraps a new copy of the running style in a proxy. After the base style has drawn a push button,
 * check box, radio button or tool button, the proxy adds a 2-pixel highlight-coloured rectangle
 * when the control is enabled and focused. instance builds the single proxy on first use and
 * parents it to the application.
 */
#include "ui/FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

FocusFrameStyle::FocusFrameStyle(QStyle* base) : QProxyStyle(base) {}

FocusFrameStyle* FocusFrameStyle::instance() {
    // The QPointer becomes null if the style is deleted, and the next call then builds a new one.
    static QPointer<FocusFrameStyle> style;
    if (!style) {
        // A new style is made by name because QProxyStyle takes ownership of its base, and it must
        // not own the application's current style object.
        style = new FocusFrameStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp); // goes with the application, after every window
    }
    return style;
}

void FocusFrameStyle::drawFrame(const QStyleOption* option, QPainter* painter) {
    // Controls that are unfocused or disabled keep the base style's look unchanged.
    if (!(option->state & State_HasFocus) || !(option->state & State_Enabled))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The Active colour group keeps the frame the same colour when the window is inactive.
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // a 2-pixel pen is centred on the line: one pixel in from the edge keeps it whole
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // The frame is drawn after the base control, so it lies on top of it.
    if (element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton)
        drawFrame(option, painter);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ToolButton)
        drawFrame(option, painter);
}
