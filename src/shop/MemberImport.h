#pragma once

#include "base/Money.h"
#include "shop/OpeningBalances.h"
#include "shop/RowImport.h"

#include <QSet>
#include <QVariant>

#include <memory>

// Members from a file into User_Info, checked as card creation checks a new member: a card number
// (at most 18 characters, unique), a name and a sex from the list are needed; a birthday must be a
// date, an expiry a day after today (2999-01-01 when not given); texts are trimmed and sanitized
// and kept within the card screen's lengths. A file may also carry the lock (0/1 or 启用/锁定),
// the card password (stored hashed), the points, the total spent and the stored value (a
// migrating shop's opening balances) and the time of registration.
//
// A stored value the import puts on a card, or a change it makes to one, is recorded as an opening
// balance of the member (OpeningBalances), so that his history keeps adding up to his balance. A
// member whose stored value has moved at the till already keeps it: a file that would change it
// is refused on that row.
class MemberImport : public RowImport {
public:
    MemberImport(Database& db, const QList<QStringList>& rows, const QList<int>& columns,
                 OpeningBalances::Origin origin = {});
    ~MemberImport() override;

protected:
    void loadExisting() override;
    QString parse(const QStringList& cells, int index) override;
    bool exists(const QString& key) const override { return cards_.contains(key); }
    void prepareWrites(bool updateExisting) override;
    void insert(int index) override;
    void update(int index) override;

private:
    struct Record {
        QString card, name, sex, birthday, tel, mobile, address, work, education, likeColor, size, yaowei,
            remark, expiry, password;
        int stop = 0;
        qint64 points = 0;
        Money spent, storedValue;
        QString inputDate;
    };
    QVariant value(const Record& r, int field) const;
    QList<int> writtenFields() const;

    QSet<QString> cards_;
    QStringList sexes_;
    std::vector<Record> records_;
    QList<int> written_; // the fields the statements write, in their order
    QSqlQuery insert_, update_;
    OpeningBalances::Origin origin_;
    std::unique_ptr<OpeningBalances> openings_;
};
