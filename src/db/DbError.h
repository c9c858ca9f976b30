#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// A statement or connection failure. text() is the database's own message, the one the error box shows.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text, const QString& sql = {});
    DbError(const QSqlError& error, const QString& sql);

    QString text() const { return text_; }
    QString sql() const { return sql_; }

private:
    QString text_;
    QString sql_;
};
