/*
 * Drives an editable grid through nine button fields created on the owning screen model, each
 * wired to a Click handler, plus a RowChange handler on the grid. Navigation, insert and refresh
 * first post pending edits and stop if that fails. After each step, updateButtons recomputes which
 * buttons are enabled from the row count, the current row and whether edits are pending.
 */
#include "screen/GridNavigator.h"

#include "screen/EditableListModel.h"
#include "screen/ScreenModel.h"

// Indexed by Button, so this order must match the enum.
const char* const GridNavigator::ButtonNames[ButtonCount] = {"First", "Prior", "Next",   "Last",   "Insert",
                                                             "Edit",  "Post",  "Cancel", "Refresh"};

GridNavigator::GridNavigator(ScreenModel& owner, Grid& grid) : owner_(owner), grid_(grid) {
    using E = ScreenModel::Event;
    for (int b = 0; b < ButtonCount; ++b)
        buttons_[b] =
            std::make_unique<Field>(&owner, grid.name() + QLatin1Char('_') + QLatin1String(ButtonNames[b]));
    owner.on(button(First), E::Click, [this] { first(); });
    owner.on(button(Prior), E::Click, [this] { prior(); });
    owner.on(button(Next), E::Click, [this] { next(); });
    owner.on(button(Last), E::Click, [this] { last(); });
    owner.on(button(Insert), E::Click, [this] { insert(); });
    owner.on(button(Edit), E::Click, [this] { edit(); });
    owner.on(button(Post), E::Click, [this] { post(); });
    owner.on(button(Cancel), E::Click, [this] { cancel(); });
    owner.on(button(Refresh), E::Click, [this] { refresh(); });
    owner.on(grid.name(), E::RowChange, [this] { rowChanged(); });
}

void GridNavigator::setModel(EditableListModel* model) {
    if (model != model_ && model) {
        // Connected only when a different non-null model is set; each data change re-enables the
        // buttons and tells the screen it changed.
        QObject::connect(model, &QAbstractItemModel::dataChanged, &owner_, [this] {
            updateButtons();
            Q_EMIT owner_.changed();
        });
    }
    model_ = model;
    grid_.model = model;
    grid_.readOnly = false;
    grid_.hiddenColumns = model ? model->hiddenColumns() : QList<int>();
    // The first row is made current when there are rows; otherwise -1.
    grid_.currentRow = model && model->rowCount() > 0 ? 0 : -1;
    updateButtons();
}

void GridNavigator::updateButtons() {
    const bool dirty = model_ && model_->isDirty();
    const int rows = model_ ? model_->rowCount() : 0;
    // With 5 rows, row 0 disables First and Prior and enables Next and Last; on row 4 it is the
    // reverse.
    button(First).enabled = rows > 0 && grid_.currentRow > 0;
    button(Prior).enabled = button(First).enabled;
    button(Next).enabled = rows > 0 && grid_.currentRow < rows - 1;
    button(Last).enabled = button(Next).enabled;
    button(Insert).enabled = model_ != nullptr;
    // Edit is disabled while edits are pending; Post and Cancel are enabled only then.
    button(Edit).enabled = rows > 0 && !dirty;
    button(Post).enabled = dirty;
    button(Cancel).enabled = dirty;
    button(Refresh).enabled = model_ != nullptr;
}

void GridNavigator::moveTo(int row) {
    if (!model_ || model_->rowCount() == 0)
        return;
    // Pending edits are written before moving; a failed post leaves the current row where it was.
    if (!post())
        return;
    // Clamped, so Prior on row 0 stays on 0 and Next on the last row stays there.
    grid_.currentRow = std::clamp(row, 0, model_->rowCount() - 1);
    updateButtons();
}

void GridNavigator::first() {
    moveTo(0);
}
void GridNavigator::prior() {
    moveTo(grid_.currentRow - 1);
}
void GridNavigator::next() {
    moveTo(grid_.currentRow + 1);
}
void GridNavigator::last() {
    moveTo(model_ ? model_->rowCount() - 1 : 0);
}

bool GridNavigator::mayWrite() {
    const QString refusal = model_ ? model_->writeRefusal() : QString();
    if (refusal.isEmpty())
        return true;
    owner_.ui().showMessage(refusal);
    return false;
}

void GridNavigator::edit() {
    // Edit changes no state; it only reports a refusal, if there is one.
    if (model_)
        mayWrite();
}

void GridNavigator::insert() {
    if (!model_ || !mayWrite() || !post())
        return;
    const int row = model_->rowCount();
    // The new row is appended at the end and becomes the current row.
    model_->insertRow(row);
    grid_.currentRow = row;
    updateButtons();
}

bool GridNavigator::post() {
    if (!model_)
        return true;
    // Pending edits under a refusal are dropped and the caller's move stops.
    if (model_->isDirty() && !mayWrite()) {
        cancel();
        return false;
    }
    // With nothing pending, the model answers empty, so this returns true.
    const QString failure = model_->post();
    if (!failure.isEmpty())
        owner_.ui().showError(failure);
    // A failed post can drop inserted rows, so the current row is pulled back onto the last
    // remaining one, or -1 when none remain.
    if (grid_.currentRow >= model_->rowCount())
        grid_.currentRow = model_->rowCount() - 1;
    updateButtons();
    return failure.isEmpty();
}

void GridNavigator::cancel() {
    if (!model_)
        return;
    model_->cancel();
    if (grid_.currentRow >= model_->rowCount())
        grid_.currentRow = model_->rowCount() - 1;
    updateButtons();
}

void GridNavigator::refresh() {
    if (!model_ || !post())
        return;
    // Reloads only after pending edits were written, so none are lost.
    model_->reload();
    if (grid_.currentRow >= model_->rowCount())
        grid_.currentRow = model_->rowCount() - 1;
    updateButtons();
}

void GridNavigator::rowChanged() {
    // Posts only when dirty, so a row change with nothing pending does not touch the database.
    if (model_ && model_->isDirty())
        post();
    updateButtons();
}
