#pragma once

#include <QString>

// What a count-card history list is drawn for: one row by its id (-1: none), a member or a
// service item.
enum class HistoryKey { Row, Member, ServiceItem };

// The column of the history views (AddCardCountHistoryView, CardCountSaleDView) that holds the key.
inline QString historyColumn(HistoryKey key) {
    switch (key) {
    case HistoryKey::Member:
        return QStringLiteral("FUserID");
    case HistoryKey::ServiceItem:
        return QStringLiteral("FServiceID");
    case HistoryKey::Row:
        break;
    }
    return QStringLiteral("FID");
}
