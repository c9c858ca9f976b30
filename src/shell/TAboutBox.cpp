/*
 * Fills the about screen's title, version and three contact lines from ShellTexts each time it is
 * shown, and closes on OK.
 */
#include "shell/TAboutBox.h"

#include "base/AppVersion.h"
#include "base/ShellTexts.h"

TAboutBox::TAboutBox(AppContext& ctx) : ScreenModel(QStringLiteral("TAboutBox"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("关于我们");
    on(btnOk, Event::Click, [this] { ctx_.ui.closeScreen(*this); });
}

void TAboutBox::onShow() {
    lblTitle.text = ShellTexts::AppTitle;
    lblVersion.text = QStringLiteral("版本 ") + AppVersion::text();
    lblContact1.text = ShellTexts::AboutContact1;
    lblContact2.text = ShellTexts::AboutContact2;
    lblContact3.text = ShellTexts::AboutContact3;
    // The contact lines' visibility follows WelcomeText, not their own texts.
    const bool show = !ShellTexts::WelcomeText.isEmpty();
    lblContact1.visible = show;
    lblContact2.visible = show;
    lblContact3.visible = show;
}
