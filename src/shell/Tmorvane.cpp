/*
 * Shows the splash once: onShow starts the single-shot timer, and when it fires the handler closes
 * the splash and shows the TLoginForm screen modeless if ctx_.screens finds it.
 */
#include "shell/Tmorvane.h"

#include "base/ShellTexts.h"
#include "screen/ScreenOpener.h"
#include "shell/TLoginForm.h"

Tmorvane::Tmorvane(AppContext& ctx) : ScreenModel(QStringLiteral("Tmorvane"), ctx.ui), ctx_(ctx) {
    lblTitle.text = ShellTexts::AppTitle;
    timer_.setSingleShot(true);
    timer_.setInterval(tmrSplashInterval);
    connect(&timer_, &QTimer::timeout, this, [this] { run([this] { tmrSplashTimer(); }); });
}

void Tmorvane::onShow() {
    if (tmrSplashEnabled)
        timer_.start();
}

void Tmorvane::tmrSplashTimer() {
    if (!tmrSplashEnabled)
        return;
    // Cleared first, so a later call returns at once and the splash is never closed twice.
    tmrSplashEnabled = false;
    timer_.stop();
    ctx_.ui.closeScreen(*this);
    if (ScreenModel* login = ctx_.screens.find(QStringLiteral("TLoginForm")))
        ctx_.ui.showScreen(*login, ShowMode::Modeless);
}
