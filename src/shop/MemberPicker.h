#pragma once

#include <QString>

#include <optional>

// The member picker: lists the members, filters them as the operator types, and hands back the card
// of the member chosen. Shown modally; nullopt when it was closed without a choice.
class MemberPicker {
public:
    virtual ~MemberPicker() = default;
    virtual std::optional<QString> pickMemberCard() = 0;

    static constexpr const char* ScreenName = "TFrmQueryUserInfo";
};
