#include "countcards/TJiciForm.h"

#include "screen/ScreenOpener.h"

TJiciForm::TJiciForm(AppContext& ctx) : ScreenModel(QStringLiteral("TJiciForm"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("计次卡");
    open(BitBtn1, "TCreateCard");
    open(BitBtn2, "TFrmCountCardSale");
    open(BitBtn3, "TFrmCardCountReturn");
    open(BitBtn4, "TFrmServiceInfoQuery");
    open(BitBtn5, "TMemberForm");
    open(BitBtn6, "TFrmAddCardCount");
    open(BitBtn7, "TFrmServiceInfo");
    open(BitBtn8, "TFrmCardCountStatics");
    on(BitBtn9, Event::Click, [this] { BitBtn9Click(); });
}

void TJiciForm::open(Field& button, const char* screenName) {
    const QString name = QLatin1String(screenName);
    targets_.emplace_back(&button, name);
    on(button, Event::Click, [this, name] {
        if (ScreenModel* s = ctx_.screens.find(name))
            ctx_.ui.showScreen(*s, ShowMode::Modeless);
    });
}

void TJiciForm::refreshButtons() {
    for (auto& [button, name] : targets_)
        button->enabled = ctx_.screens.find(name) != nullptr;
}

void TJiciForm::onShow() {
    refreshButtons();
}

void TJiciForm::BitBtn9Click() {
    ctx_.ui.closeScreen(*this);
}
