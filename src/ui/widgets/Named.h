#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <type_traits>

// A widget named after the model field it shows, which is how the binder finds it. A button gets
// its text; a push button is never the window's default, so Enter in a box runs that box's own
// action and not a button's.
template <class W> W* named(QWidget* parent, const char* name, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, W>) {
        w->setText(text);
        if constexpr (std::is_same_v<W, QPushButton>)
            w->setAutoDefault(false);
    }
    return w;
}
