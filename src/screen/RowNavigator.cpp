/*
 * Moves a grid's current row in answer to four button fields and keeps their enabled state in step
 * with the row and with what the model can still fetch. Each of the four moves goes through
 * moveTo. moveTo fetches batches until the target row exists, clamps the row into the rows held
 * and then refreshes the buttons.
 */
#include "screen/RowNavigator.h"

#include "screen/ScreenModel.h"

#include <QAbstractItemModel>

#include <algorithm>

const char* const RowNavigator::ButtonNames[ButtonCount] = {"First", "Prior", "Next", "Last"};

RowNavigator::RowNavigator(ScreenModel& owner, Grid& grid) : grid_(grid) {
    using E = ScreenModel::Event;
    for (int b = 0; b < ButtonCount; ++b)
        buttons_[b] =
            std::make_unique<Field>(&owner, grid.name() + QLatin1Char('_') + QLatin1String(ButtonNames[b]));
    // The handlers capture this, so the navigator must outlive any firing of these events by the
    // owner.
    owner.on(button(First), E::Click, [this] { first(); });
    owner.on(button(Prior), E::Click, [this] { prior(); });
    owner.on(button(Next), E::Click, [this] { next(); });
    owner.on(button(Last), E::Click, [this] { last(); });
    owner.on(grid.name(), E::RowChange, [this] { updateButtons(); });
    updateButtons();
}

bool RowNavigator::moreRows() const {
    return grid_.model && grid_.model->canFetchMore(QModelIndex());
}

void RowNavigator::moveTo(int row) {
    QAbstractItemModel* m = grid_.model;
    if (!m)
        return;
    // Example: 64 rows are fetched and the current row is 63, so next asks for row 64. One batch
    // is fetched if the model has more; otherwise the row clamps back to 63. Prior on row 0 clamps
    // to 0.
    while (row >= m->rowCount() && m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    if (m->rowCount() == 0) {
        grid_.currentRow = -1;
    } else {
        grid_.currentRow = std::clamp(row, 0, m->rowCount() - 1);
    }
    updateButtons();
}

void RowNavigator::first() {
    moveTo(0);
}

void RowNavigator::prior() {
    moveTo(grid_.currentRow - 1);
}

void RowNavigator::next() {
    moveTo(grid_.currentRow + 1);
}

void RowNavigator::last() {
    QAbstractItemModel* m = grid_.model;
    if (!m)
        return;
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    moveTo(m->rowCount() - 1);
}

void RowNavigator::reset() {
    grid_.currentRow = grid_.model && grid_.model->rowCount() > 0 ? 0 : -1;
    updateButtons();
}

void RowNavigator::updateButtons() {
    const int rows = grid_.model ? grid_.model->rowCount() : 0;
    const bool onRow = rows > 0 && grid_.currentRow >= 0;
    button(First).enabled = onRow && grid_.currentRow > 0;
    button(Prior).enabled = button(First).enabled;
    // Next and Last stay enabled on the last fetched row while the model can still fetch more.
    button(Next).enabled = onRow && (grid_.currentRow < rows - 1 || moreRows());
    button(Last).enabled = button(Next).enabled;
}
