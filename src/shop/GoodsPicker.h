#pragma once

#include <QString>

#include <optional>

// The goods search: finds a product of the current sales mode by name, category and brand, and hands
// back the code of the one chosen, as if it had been scanned. Shown modally; nullopt when it was
// closed without a choice.
class GoodsPicker {
public:
    virtual ~GoodsPicker() = default;
    virtual std::optional<QString> pickProductCode() = 0;

    static constexpr const char* ScreenName = "TFrmGoodsQuery";
};
