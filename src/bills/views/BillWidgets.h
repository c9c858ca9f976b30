#pragma once

#include "ui/widgets/Named.h"

#include <QLabel>
#include <QString>
#include <QWidget>

// Small helpers of the bill and return views.
namespace BillWidgets {

// A read-only value shown after its caption.
inline QLabel* value(QWidget* parent, const char* name, int minimumWidth = 60) {
    auto* l = named<QLabel>(parent, name);
    l->setMinimumWidth(minimumWidth);
    l->setStyleSheet(QStringLiteral("color:#1f3f8f;"));
    return l;
}
} // namespace BillWidgets
