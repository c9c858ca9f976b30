/*
 * Records every box the screens show and tracks which screens are open, so a test can read
 * messages() and errors() after an action. For a modal screen, showScreen runs the screen's
 * scripted whileModal action and then closes it at once, so the modal call returns as if the
 * operator had finished.
 */
#include "TillUi.h"

#include "screen/ScreenModel.h"

QStringList TillUi::messages() const {
    QStringList out;
    for (const Box& b : boxes) {
        if (b.kind == QLatin1String("message"))
            out << b.text;
    }
    return out;
}

QStringList TillUi::errors() const {
    QStringList out;
    for (const Box& b : boxes) {
        if (b.kind == QLatin1String("error"))
            out << b.text;
    }
    return out;
}

void TillUi::showMessage(const QString& text, const QString&) {
    boxes.append({QStringLiteral("message"), text});
    if (onMessage)
        onMessage(text);
}

void TillUi::showError(const QString& text) {
    boxes.append({QStringLiteral("error"), text});
}

void TillUi::showScreen(ScreenModel& screen, ShowMode mode) {
    if (visible_.count(&screen))
        closeScreen(screen);
    screen.shown();
    // If quit was requested, either by shown() or earlier, the screen is not marked visible and no
    // modal action runs.
    if (quit_)
        return;
    visible_.insert(&screen);
    if (mode == ShowMode::Modal) {
        const auto it = whileModal.find(screen.screenName());
        if (it != whileModal.end())
            it->second(screen);
        closeScreen(screen);
    }
}

void TillUi::closeScreen(ScreenModel& screen) {
    if (!visible_.erase(&screen))
        return;
    screen.closed();
}
