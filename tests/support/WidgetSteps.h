#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// What the GUI tests do to real windows: find a shown window, a widget in it, and type text that
// QTest::keyClicks cannot (it takes ASCII only).
namespace WidgetSteps {

inline QWidget* visible(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return w;
    }
    return nullptr;
}

template <class W> W* child(QWidget* view, const char* name) {
    auto* w = view->findChild<W*>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace WidgetSteps
