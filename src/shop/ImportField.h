#pragma once

#include <QString>
#include <QStringList>

// One field an import fills: the caption the screens give it, the other captions a file's caption
// row may name it by (Chinese or English), its length limit and whether a row needs it.
struct ImportField {
    QString caption;
    QStringList aliases;
    int maxLength = 0; // characters; 0 for values that are not free text
    bool required = false;
};
