#pragma once

#include <QString>
#include <QStringList>

// Splits a schema file into statements at semicolons that stand outside quotes and comments.
class SqlScript {
public:
    static QStringList split(const QString& script);
    static QString load(const QString& resourcePath); // throws DbError when the resource is missing
};
