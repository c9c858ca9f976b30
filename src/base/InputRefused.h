#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

// A typed text that cannot be stored as typed on both engines: a NUL character (PostgreSQL refuses
// it) or half of a surrogate pair (it has no UTF-8 form). Refused alike on both, before the
// statement runs, so nothing is written; ScreenModel::run shows text() in a message box, as the
// screens show their own refusals, and the open transaction rolls back.
class InputRefused : public std::runtime_error {
public:
    InputRefused();

    QString text() const;

    static bool isStorable(const QString& text);
    // Throws when one of the bound values is a text that cannot be stored.
    static void check(const QVariantList& values);
};
