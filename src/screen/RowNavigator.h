#pragma once

#include "screen/Field.h"

#include <array>
#include <memory>

class ScreenModel;

// The navigator of a read-only grid: first, previous, next and last. Its buttons are fields named
// <grid>_First, <grid>_Prior, <grid>_Next and <grid>_Last of the owning screen. The grid's model
// fetches its rows lazily; moving onto a row not fetched yet fetches the next batch, and "last"
// fetches batch by batch to the end, as scrolling to the bottom does.
class RowNavigator {
public:
    enum Button { First, Prior, Next, Last, ButtonCount };
    static const char* const ButtonNames[ButtonCount];

    RowNavigator(ScreenModel& owner, Grid& grid);

    Field& button(Button b) { return *buttons_[b]; }

    void first();
    void prior();
    void next();
    void last();
    // The grid's rows were reloaded: back to the first row.
    void reset();
    void updateButtons();

private:
    void moveTo(int row);
    bool moreRows() const;

    Grid& grid_;
    std::array<std::unique_ptr<Field>, ButtonCount> buttons_;
};
