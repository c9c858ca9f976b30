/*
 * Acts as the count-card hub. open stores each button with its screen name and wires a click that
 * looks the screen up at click time and shows it modelessly. onShow enables each button only when
 * its screen can be found.
 */
#include "countcards/TJiciForm.h"

#include "screen/ScreenOpener.h"

TJiciForm::TJiciForm(AppContext& ctx) : ScreenModel(QStringLiteral("TJiciForm"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("计次卡");
    open(btnCreateCard, "TCreateCard");
    open(btnConsume, "TFrmCountCardSale");
    open(btnReturn, "TFrmCardCountReturn");
    open(btnQuery, "TFrmServiceInfoQuery");
    open(btnMembers, "TMemberForm");
    open(btnTopUp, "TFrmAddCardCount");
    open(btnServiceItems, "TFrmServiceInfo");
    open(btnStatistics, "TFrmCardCountStatics");
    on(btnExit, Event::Click, [this] { btnExitClick(); });
}

void TJiciForm::open(Field& button, const char* screenName) {
    const QString name = QLatin1String(screenName);
    targets_.emplace_back(&button, name);
    // The name is captured by value, so each lambda keeps its own screen name.
    on(button, Event::Click, [this, name] {
        if (ScreenModel* s = ctx_.screens.find(name))
            ctx_.ui.showScreen(*s, ShowMode::Modeless);
    });
}

void TJiciForm::refreshButtons() {
    // Enabled state is recomputed on every show, so it follows whichever screens are registered at
    // that moment.
    for (auto& [button, name] : targets_)
        button->enabled = ctx_.screens.find(name) != nullptr;
}

void TJiciForm::onShow() {
    refreshButtons();
}

void TJiciForm::btnExitClick() {
    ctx_.ui.closeScreen(*this);
}
