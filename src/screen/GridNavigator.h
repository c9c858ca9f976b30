#pragma once

#include "screen/Field.h"

#include <array>
#include <memory>

class EditableListModel;
class ScreenModel;

// The navigator under an editable grid: first, previous, next, last, insert, edit, post, cancel
// and refresh. Its buttons are fields named <grid>_First, <grid>_Prior, ... of the owning screen.
class GridNavigator {
public:
    enum Button { First, Prior, Next, Last, Insert, Edit, Post, Cancel, Refresh, ButtonCount };
    static const char* const ButtonNames[ButtonCount];

    GridNavigator(ScreenModel& owner, Grid& grid);

    void setModel(EditableListModel* model);
    EditableListModel* model() const { return model_; }
    Field& button(Button b) { return *buttons_[b]; }

    void first();
    void prior();
    void next();
    void last();
    void insert();
    void edit();
    // Writes pending edits; a failure shows the database's message and leaves the rows as stored.
    // While the model refuses writing, inserting, editing and posting show its refusal instead and
    // pending edits are dropped.
    bool post();
    void cancel();
    void refresh();
    // The grid's row changed: edits of the row left behind are written, as a grid does.
    void rowChanged();
    void updateButtons();

private:
    void moveTo(int row);
    bool mayWrite();

    ScreenModel& owner_;
    Grid& grid_;
    EditableListModel* model_ = nullptr;
    std::array<std::unique_ptr<Field>, ButtonCount> buttons_;
};
