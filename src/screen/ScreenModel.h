#pragma once

#include "screen/Field.h"
#include "screen/UiPort.h"

#include <QObject>
#include <QString>

#include <functional>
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

private:
    QString screenName_;
    UiPort& ui_;
    std::vector<Field*> fields_;
    std::vector<Grid*> grids_;
    std::map<std::pair<QString, Event>, std::function<void()>> handlers_;
    QString focusRequest_;
    bool selectAllRequest_ = false;
};
