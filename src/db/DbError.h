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
    // What a failure that came without any text from the database says.
    static QString noAnswerText() { return QStringLiteral("数据库没有应答，连接可能已断开，请稍后重试。"); }
    QString sql() const { return sql_; }

private:
    QString text_;
    QString sql_;
};
