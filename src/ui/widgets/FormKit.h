#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// Widgets the views share, each named after the model field it shows.
namespace FormKit {
QLineEdit* edit(QWidget* parent, const char* name);
QComboBox* combo(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QTableView* grid(QWidget* parent, const char* name);
// A label that shows a value (framed, so an empty one still shows where it is).
QLabel* value(QWidget* parent, const char* name);
QLabel* heading(QWidget* parent, const QString& text);
// A plain caption before a field, from UTF-8 text.
QLabel* caption(QWidget* parent, const char* text);
// A status bar line of fixed panels.
QWidget* statusBar(QWidget* parent, const QStringList& panels);
// "基本信息": the member labels of MemberPanel.
QGroupBox* memberInfoBox(QWidget* parent, const QString& title);
// Adds "caption" and a widget in the next two columns of a grid layout row.
void addRow(QGridLayout* layout, int row, int column, const QString& caption, QWidget* widget, int span = 1);
} // namespace FormKit
