/*
 * Holds a screen's named fields, grids and event handlers, and runs every handler and lifecycle
 * step through run. run turns a caught failure into a message or an error box, then emits changed
 * so the view refreshes. fire looks up a handler by name and event and skips it for a disabled
 * field. refuseOnce remembers refused values per field until a Change event or the screen being
 * shown clears them. Focus requests wait in two members until the view takes them.
 */
#include "screen/ScreenModel.h"

#include "base/InputRefused.h"
#include "base/UnreadableAmount.h"
#include "db/DbError.h"

#include <exception>

ScreenModel::ScreenModel(const QString& screenName, UiPort& ui) : screenName_(screenName), ui_(ui) {}

ScreenModel::~ScreenModel() = default;

Field* ScreenModel::field(const QString& name) const {
    // This is a linear search; when two fields share a name, the first one registered wins.
    for (Field* f : fields_) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

Grid* ScreenModel::grid(const QString& name) const {
    for (Grid* g : grids_) {
        if (g->name() == name)
            return g;
    }
    return nullptr;
}

void ScreenModel::registerField(Field* field) {
    fields_.push_back(field);
}

void ScreenModel::registerGrid(Grid* grid) {
    grids_.push_back(grid);
}

void ScreenModel::on(const QString& name, Event event, std::function<void()> handler) {
    handlers_[{name, event}] = std::move(handler);
}

bool ScreenModel::hasHandler(const QString& fieldName, Event event) const {
    return handlers_.count({fieldName, event}) != 0;
}

void ScreenModel::fire(const QString& fieldName, Event event) {
    if (event == Event::Change)
        refused_.erase(fieldName); // a new value, a new attempt
    const auto it = handlers_.find({fieldName, event});
    if (it == handlers_.end())
        return;
    const auto handler = it->second; // a handler may replace handlers while it runs
    // Only a field can be disabled; a grid name finds no field, so grid handlers always run.
    if (const Field* f = field(fieldName); f && !f->enabled)
        return;
    run(handler);
}

void ScreenModel::run(const std::function<void()>& action) {
    try {
        action();
    } catch (const InputRefused& e) {
        ui_.showMessage(e.text());
    } catch (const DbError& e) {
        ui_.showError(e.text());
    } catch (const UnreadableAmount& e) {
        ui_.showError(e.text());
    } catch (const std::exception& e) {
        ui_.showError(QString::fromLocal8Bit(e.what()));
    }
    Q_EMIT changed();
}

void ScreenModel::shown() {
    refused_.clear();
    run([this] { onShow(); });
}

void ScreenModel::closed() {
    run([this] { onClose(); });
}

bool ScreenModel::canClose() {
    bool mayClose = false; // a failure while giving up keeps the screen, and what it still holds
    run([this, &mayClose] { mayClose = askToClose(); });
    return mayClose;
}

bool ScreenModel::refuseOnce(Field& field, const QString& message) {
    const auto it = refused_.find(field.name());
    // Example: "abc" is refused on leaving the field, and leaving again with "abc" passes. Typing
    // "abd" fires Change, which erases the entry, so the new value is checked afresh.
    if (it != refused_.end() && it->second == field.text)
        return false;
    refused_[field.name()] = field.text;
    ui_.showMessage(message);
    setFocus(field, true);
    return true;
}

QStringList ScreenModel::entryOf(std::initializer_list<const Field*> fields) {
    QStringList values;
    // Each field gives three strings: text "5" with no choice and no tick gives "5", "-1", "0".
    for (const Field* f : fields)
        values << f->text << QString::number(f->itemIndex) << QString::number(int(f->checked));
    return values;
}

void ScreenModel::setFocus(const Field& field, bool selectAll) {
    focusRequest_ = field.name();
    selectAllRequest_ = selectAll;
}

QString ScreenModel::takeFocusRequest(bool* selectAll) {
    if (selectAll)
        *selectAll = selectAllRequest_;
    QString f = focusRequest_;
    // The request is cleared when taken, so each request moves the focus once.
    focusRequest_.clear();
    selectAllRequest_ = false;
    return f;
}
