#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

// A typed text that no database column can hold as typed: a NUL character (PostgreSQL refuses
// it; SQLite would keep it and cut it short elsewhere) or half of a surrogate pair (UTF-8 cannot
// encode it). Thrown before the statement runs, so nothing is written; the screen shows text()
// in a message box, as it does its own refusals.
class InputRefused : public std::runtime_error {
public:
    InputRefused();

    QString text() const;

    static bool isStorable(const QString& text);
    // Throws when one of the bound values is a text that cannot be stored.
    static void check(const QVariantList& values);
};
