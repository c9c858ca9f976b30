#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <type_traits>

// Small helpers of the bill and return views: a widget named after its field.
namespace BillWidgets {
template <class W> W* named(QWidget* parent, const char* name, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, W>) {
        w->setText(text);
        if constexpr (std::is_same_v<W, QPushButton>)
            w->setAutoDefault(false); // Enter in a box runs that box's own action, never a button
    }
    return w;
}

// A read-only value shown after its caption.
inline QLabel* value(QWidget* parent, const char* name, int minimumWidth = 60) {
    auto* l = named<QLabel>(parent, name);
    l->setMinimumWidth(minimumWidth);
    l->setStyleSheet(QStringLiteral("color:#1f3f8f;"));
    return l;
}
} // namespace BillWidgets
