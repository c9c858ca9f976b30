#include "shell/Tmorvane.h"

#include "base/ShellTexts.h"
#include "screen/ScreenOpener.h"
#include "shell/TLoginForm.h"

Tmorvane::Tmorvane(AppContext& ctx) : ScreenModel(QStringLiteral("Tmorvane"), ctx.ui), ctx_(ctx) {
    lblTitle.text = ShellTexts::AppTitle;
    timer_.setSingleShot(true);
    timer_.setInterval(Timer1Interval);
    connect(&timer_, &QTimer::timeout, this, [this] { run([this] { Timer1Timer(); }); });
}

void Tmorvane::onShow() {
    if (Timer1Enabled)
        timer_.start();
}

void Tmorvane::Timer1Timer() {
    if (!Timer1Enabled)
        return;
    Timer1Enabled = false;
    timer_.stop();
    ctx_.ui.closeScreen(*this);
    if (ScreenModel* login = ctx_.screens.find(QStringLiteral("TLoginForm")))
        ctx_.ui.showScreen(*login, ShowMode::Modeless);
}
