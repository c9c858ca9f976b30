#pragma once

#include <QString>

// The member query, opened from a sale to show a member's data and purchases: shown without
// blocking the sale, with the card already searched.
class MemberHistory {
public:
    virtual ~MemberHistory() = default;
    virtual void showMemberHistory(const QString& card) = 0;

    static constexpr const char* ScreenName = "TViewForm";
};
