#pragma once

#include "receipt/ReceiptOutputSlot.h"
#include "screen/AppContext.h"
#include "screen/ScreenOpener.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ScreenModel;
class TLoginForm;
class TMain;
class Tmorvane;

// Owns every single-instance screen model for the whole run, created once at start in a fixed
// order, and makes the screens that are built afresh for each opening. Screens find each other
// here by their class name.
class AppScreens : public ScreenOpener {
public:
    AppScreens(Database& db, LoginState& state, UiPort& ui);
    ~AppScreens() override;
    AppScreens(const AppScreens&) = delete;
    AppScreens& operator=(const AppScreens&) = delete;

    AppContext& context() { return ctx_; }

    Tmorvane& splash() const { return *splash_; }
    TMain& main() const { return *main_; }
    TLoginForm& login() const { return *login_; }

    // The single instance with this class name, or nullptr when that screen is not part of the build.
    ScreenModel* find(const QString& screenName) const override;
    // Screens made for each opening.
    bool canMake(const QString& screenName) const override;
    std::unique_ptr<ScreenModel> make(const QString& screenName) override;
    std::vector<ScreenModel*> all() const override;

    // Registration, used at start (and by tests that stand in for a screen: a screen added later
    // under the same name is the one found).
    void add(std::unique_ptr<ScreenModel> screen);
    void addFactory(const QString& screenName, std::function<std::unique_ptr<ScreenModel>()> factory);

    // Where the payment screens send receipts; the application plugs in the output its settings
    // name. Until then every receipt fails.
    ReceiptOutput& receiptOutput() const { return receipts_.plugged(); }
    // What the payment screens print to: always the output plugged in at the time.
    ReceiptOutputSlot& receipts() { return receipts_; }
    void setReceiptOutput(std::unique_ptr<ReceiptOutput> output) { receipts_.plug(std::move(output)); }

private:
    AppContext ctx_;
    ReceiptOutputSlot receipts_;
    std::vector<std::unique_ptr<ScreenModel>> screens_;
    std::map<QString, std::function<std::unique_ptr<ScreenModel>()>> factories_;
    Tmorvane* splash_ = nullptr;
    TMain* main_ = nullptr;
    TLoginForm* login_ = nullptr;
};
