#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QWidget;

// The till's function keys: one table, so that a key does the same on every sale screen and the
// main window. A window makes one TillKeys and hands it the buttons, fields and commands it has;
// each gets its key, a button shows it in its caption ("收款结帐(F5)"), and F1 opens the list of
// the window's keys.
class TillKeys : public QObject {
    Q_OBJECT
public:
    enum class Action { Help, Member, AddLine, DeleteLine, Pay, Sale, OpenDrawer, ShiftClose };

    struct Entry {
        Action action;
        int key; // Qt::Key
        QString text; // what the help list says it does
    };
    static const std::vector<Entry>& table();
    static QKeySequence key(Action action);
    // "F5"
    static QString keyText(Action action);
    // "收款结帐" + "(F5)"
    static QString caption(const QString& text, Action action);

    // The object name of the main window's shift-close ("交班") command; F12 presses it once a
    // command of this name exists in the window.
    static const char* const ShiftCloseCommand;

    // Installs F1 (the help list) on the window.
    explicit TillKeys(QWidget* window);

    // The key presses the button while it is enabled and shown; the caption shows the key.
    void button(Action action, QAbstractButton* button);
    // The key puts the cursor into the field with its text selected: a card reader or scanner then
    // types over it.
    void field(Action action, QWidget* field);
    // The key triggers the command while it is enabled; its text shows the key.
    void command(Action action, QAction* command);

    // The help list: every key of this window, in the order of the table. Not modal to the till:
    // it closes with Enter or Escape.
    void showHelp();
    QStringList helpLines() const;

    static const char* const HelpObjectName;

private:
    void add(Action action, QObject* target, std::function<void()> run);

    QWidget* window_;
    std::vector<Action> bound_;
};
