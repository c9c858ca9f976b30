#pragma once

#include <QString>

#include <stdexcept>

// An amount stored in the database that Money cannot read: text that is no number, or a number
// beyond the largest amount. The action that read it stops before it writes (its transaction rolls
// back) and ScreenModel::run shows text() in the error box, as it shows a database's failure.
class UnreadableAmount : public std::runtime_error {
public:
    explicit UnreadableAmount(const QString& stored);

    QString text() const;
    // The value as the database holds it.
    QString stored() const { return stored_; }

private:
    QString stored_;
};
