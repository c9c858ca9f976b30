#pragma once

#include "screen/Field.h"
#include "screen/UiPort.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

// What a screen knows and does, without any widget: its controls as named fields, its grids, and
// its handlers. A view binds to it by name; tests drive it directly.
class ScreenModel : public QObject {
    Q_OBJECT
public:
    // Exit: the keyboard focus left the field (to another field of the same screen)
    enum class Event { Click, Change, Enter, DoubleClick, RowChange, Exit };

    ScreenModel(const QString& screenName, UiPort& ui);
    ~ScreenModel() override;

    const QString& screenName() const { return screenName_; }
    UiPort& ui() const { return ui_; }

    QString caption; // window caption

    const std::vector<Field*>& fields() const { return fields_; }
    const std::vector<Grid*>& grids() const { return grids_; }
    Field* field(const QString& name) const;
    Grid* grid(const QString& name) const;

    bool hasHandler(const QString& fieldName, Event event) const;
    // Runs the handler bound to this field and event (the operator clicked, typed, pressed Enter).
    void fire(const QString& fieldName, Event event);
    // Runs any action the way a handler runs: a failure it did not catch shows in the error box
    // and ends the action; the view is refreshed afterwards.
    void run(const std::function<void()>& action);

    // Called by the UI when the screen is about to be shown, and when it has been closed.
    void shown();
    void closed();
    // Called by the UI when the operator closes the window (Escape, the window's close box): false
    // keeps the screen open. A screen that would lose what it holds asks first (askToClose).
    bool canClose();

    // The field that should have the keyboard focus next (taken by the view).
    void setFocus(const Field& field, bool selectAll = false);
    QString takeFocusRequest(bool* selectAll);

    void registerField(Field* field);
    void registerGrid(Grid* grid);

    // Binds a handler to an event of a field or grid (by its name).
    void on(const QString& name, Event event, std::function<void()> handler);
    void on(Field& field, Event event, std::function<void()> handler) {
        on(field.name(), event, std::move(handler));
    }

Q_SIGNALS:
    void changed();

protected:
    virtual void onShow() {}
    virtual void onClose() {}
    // What closing now would lose: asks the operator, through ui(), whether to give it up, does
    // what giving it up means for this screen, and answers whether the screen may close. Nothing
    // to lose: true without a question.
    virtual bool askToClose() { return true; }

    // A typed value refused while the operator moves on (leaving the field, Enter): the message
    // shows once for that value and the field takes the focus back with the value selected, so
    // typing replaces it; true then. The same value again passes without a message (false): the
    // operator has been told and may go elsewhere, and the screen's checks on saving still apply.
    // A changed value is checked afresh.
    bool refuseOnce(Field& field, const QString& message);

    // The values of fields the operator edits (text, choice, tick), to tell later whether any
    // of them changed.
    static QStringList entryOf(std::initializer_list<const Field*> fields);

private:
    QString screenName_;
    UiPort& ui_;
    std::vector<Field*> fields_;
    std::vector<Grid*> grids_;
    std::map<std::pair<QString, Event>, std::function<void()>> handlers_;
    QString focusRequest_;
    bool selectAllRequest_ = false;
    std::map<QString, QString> refused_; // field name -> the text refused by refuseOnce
};
