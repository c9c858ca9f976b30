#pragma once

#include <QString>

#include <optional>

// The small prompt that asks the person at the till for a member card's password. Shown modally;
// nullopt when it was closed without an answer.
class CardPasswordPrompt {
public:
    virtual ~CardPasswordPrompt() = default;
    virtual std::optional<QString> askCardPassword() = 0;

    // The screen that offers it.
    static constexpr const char* ScreenName = "TFrmCardPwd";
};
