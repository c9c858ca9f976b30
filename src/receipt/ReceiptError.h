#pragma once

#include <QString>

#include <stdexcept>

// A receipt that could not be printed: no printer, a refused or timed-out connection, a device
// that is missing or does not take the bytes. text() says why, for the log.
class ReceiptError : public std::runtime_error {
public:
    explicit ReceiptError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};
