#pragma once

#include <QString>

#include <functional>

// Receipt lines are laid out for a proportional font on a wide enough roll; on a narrower print
// width (58 mm, a fixed-pitch printer font) some run past the right edge and would be clipped or
// wrapped. fit() shortens such a line without touching its words: rules ("- - -", "****") lose
// repeats from their longest run first, then the widest gaps of spaces lose one space at a time
// (a gap keeps at least one). What still does not fit is returned as it is then.
class LineFitter {
public:
    using Measure = std::function<double(const QString&)>;
    static QString fit(const QString& line, double maxWidth, const Measure& width);
};
