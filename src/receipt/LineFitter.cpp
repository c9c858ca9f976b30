#include "receipt/LineFitter.h"

namespace {
constexpr int kMinRuleUnits = 3;

struct Run {
    qsizetype start = -1;
    qsizetype units = 0;
    qsizetype unitLength = 1;
};

bool isRuleChar(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('=');
}

// The longest run of one rule character repeated ("*****") or of a rule character and a space
// repeated ("- - - -"), counted in units.
Run longestRule(const QString& s) {
    Run best;
    for (qsizetype i = 0; i < s.size();) {
        if (!isRuleChar(s[i])) {
            ++i;
            continue;
        }
        const QChar c = s[i];
        qsizetype solid = 1;
        while (i + solid < s.size() && s[i + solid] == c)
            ++solid;
        qsizetype spaced = 1;
        while (i + 2 * spaced < s.size() && s[i + 2 * spaced - 1] == QLatin1Char(' ') &&
               s[i + 2 * spaced] == c)
            ++spaced;
        const Run run = spaced > solid ? Run{i, spaced, 2} : Run{i, solid, 1};
        if (run.units > best.units)
            best = run;
        i += run.unitLength == 2 ? 2 * run.units - 1 : run.units;
    }
    return best;
}

// The widest gap of two spaces or more; the rightmost of equal ones.
Run widestGap(const QString& s) {
    Run best;
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        qsizetype n = 1;
        while (i + n < s.size() && s[i + n] == QLatin1Char(' '))
            ++n;
        if (n >= 2 && n >= best.units)
            best = {i, n, 1};
        i += n;
    }
    return best;
}
} // namespace

QString LineFitter::fit(const QString& line, double maxWidth, const Measure& width) {
    QString s = line;
    while (width(s) > maxWidth) {
        const Run rule = longestRule(s);
        if (rule.units > kMinRuleUnits) {
            // drop the last unit of the run: "- " before a following text, or " -" at the end
            const qsizetype end = rule.start + (rule.units - 1) * rule.unitLength + 1;
            s.remove(end - rule.unitLength, rule.unitLength);
            continue;
        }
        const Run gap = widestGap(s);
        if (gap.units < 2)
            break;
        s.remove(gap.start, 1);
    }
    return s;
}
