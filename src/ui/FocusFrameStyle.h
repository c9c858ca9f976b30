#pragma once

#include <QProxyStyle>

// The look of the widgets' own style, with a clear frame in the highlight colour drawn inside a
// button while it has the keyboard focus: the operator always sees which button Space presses.
// Styles draw their focus mark only after a Tab press, or faintly, or not at all on tool buttons.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One instance for the application, over the style it runs with.
    static FocusFrameStyle* instance();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    explicit FocusFrameStyle(QStyle* base);

    static void drawFrame(const QStyleOption* option, QPainter* painter);
};
