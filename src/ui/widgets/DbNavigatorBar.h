#pragma once

#include <QWidget>

// The row of navigator buttons under an editable grid; the buttons are named <grid>_First,
// <grid>_Prior, ... so that the binder wires them to the screen's navigator. A read-only grid shows
// only the first four (first, previous, next, last).
class DbNavigatorBar : public QWidget {
    Q_OBJECT
public:
    DbNavigatorBar(const QString& gridName, QWidget* parent = nullptr, int buttonCount = -1);
};
