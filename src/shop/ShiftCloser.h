#pragma once

// What the main window asks of the 交班 screen: show it modally and say whether the shift was
// closed, so that the operator is logged out.
class ShiftCloser {
public:
    virtual ~ShiftCloser() = default;
    virtual bool closeShift() = 0;
};
