#include "db/DbError.h"

#include <QSqlError>

namespace {
QString errorText(const QSqlError& error) {
    const QString db = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    // a connection the server dropped can fail a statement without any text: the operator still
    // needs to know what happened
    if (db.isEmpty() && driver.isEmpty())
        return DbError::noAnswerText();
    if (db.isEmpty())
        return driver;
    if (driver.isEmpty() || db.contains(driver))
        return db;
    return db + QLatin1Char('\n') + driver;
}
} // namespace

DbError::DbError(const QString& text, const QString& sql)
    : std::runtime_error(text.toStdString()), text_(text.trimmed().isEmpty() ? noAnswerText() : text),
      sql_(sql) {}

DbError::DbError(const QSqlError& error, const QString& sql) : DbError(errorText(error), sql) {}
