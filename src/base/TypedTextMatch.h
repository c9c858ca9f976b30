#pragma once

#include <QString>
#include <QVariantList>

// A WHERE condition that finds what the operator typed, character for character: "%", "_" and "\"
// match only themselves. Text with an apostrophe also matches its sanitized form ("’"), the form
// in which card creation and member edit store it. The column is a name fixed in the code; the
// typed text is always a bound value.
struct TypedTextMatch {
    QString condition; // with ? placeholders
    QVariantList values;

    // The column holds the text somewhere.
    static TypedTextMatch containing(const QString& column, const QString& typed);
    // The column is the text.
    static TypedTextMatch equal(const QString& column, const QString& typed);
};
