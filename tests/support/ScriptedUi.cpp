/*
 * Implements the test UI port. Every box, screen shown or closed, URL, save dialog and progress
 * window is appended to public lists that a test reads afterwards. Questions and file choices are
 * answered from queues the test fills beforehand, and yes/no and OK/Cancel questions share one
 * queue through nextAnswer. showScreen and closeScreen keep the set of visible screens; a modal
 * show runs the screen's whileModal action and then closes the screen before returning.
 */
#include "ScriptedUi.h"

#include "screen/ScreenModel.h"

#include <QTest>

QStringList ScriptedUi::messages() const {
    QStringList out;
    for (const Box& b : boxes) {
        if (b.kind == QLatin1String("message"))
            out << b.text;
    }
    return out;
}

QString ScriptedUi::lastMessage() const {
    const QStringList m = messages();
    return m.isEmpty() ? QString() : m.last();
}

QStringList ScriptedUi::errors() const {
    QStringList out;
    for (const Box& b : boxes) {
        if (b.kind == QLatin1String("error"))
            out << b.text;
    }
    return out;
}

// Answer queues, exitCode and the visible set are left as they are, so answers queued before the
// clear still apply.
void ScriptedUi::clearRecords() {
    boxes.clear();
    shown.clear();
    closed.clear();
    urls.clear();
    progress.clear();
    saveDialogs.clear();
}

// Looks at screens visible now, not at the shown history; a modal screen is no longer visible once
// showScreen has returned.
bool ScriptedUi::isShown(const QString& screenName) const {
    for (const ScreenModel* s : visible_) {
        if (s->screenName() == screenName)
            return true;
    }
    return false;
}

void ScriptedUi::showMessage(const QString& text, const QString& title) {
    boxes.append({QStringLiteral("message"), title, text});
}

void ScriptedUi::showError(const QString& text) {
    boxes.append({QStringLiteral("error"), QString(), text});
}

// The question is recorded before the queue is read, so an unscripted one still appears in boxes;
// after failing the test it counts as No or Cancel.
bool ScriptedUi::nextAnswer(const QString& kind, const QString& title, const QString& text) {
    boxes.append({kind, title, text});
    if (answers.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return false;
    }
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedUi::askYesNo(const QString& title, const QString& text) {
    return nextAnswer(QStringLiteral("yesno"), title, text);
}

bool ScriptedUi::askOkCancel(const QString& title, const QString& text) {
    return nextAnswer(QStringLiteral("okcancel"), title, text);
}

// An empty queue is not a failure here: it returns nullopt, as if the operator cancelled. The
// initial text is ignored.
std::optional<QString> ScriptedUi::askText(const QString& title, const QString& prompt, const QString&) {
    boxes.append({QStringLiteral("text"), title, prompt});
    if (textAnswers.empty())
        return std::nullopt;
    auto a = textAnswers.front();
    textAnswers.pop_front();
    return a;
}

QString ScriptedUi::chooseSaveFile(const QString& title, const QString& suggestedPath,
                                   const QString& filter) {
    saveDialogs.push_back({title, suggestedPath, filter});
    if (fileAnswers.empty())
        return QString();
    const QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString ScriptedUi::chooseOpenFile(const QString&, const QString&) {
    if (openFileAnswers.empty())
        return QString();
    const QString a = openFileAnswers.front();
    openFileAnswers.pop_front();
    return a;
}

QString ScriptedUi::chooseFolder(const QString&) {
    if (folderAnswers.empty())
        return QString();
    const QString a = folderAnswers.front();
    folderAnswers.pop_front();
    return a;
}

void ScriptedUi::openUrl(const QString& url) {
    urls << url;
}

// Only one progress window may be open at a time; a second one fails the test but is still
// recorded.
void ScriptedUi::beginProgress(const QString& text, int maximum) {
    if (!progress.isEmpty() && !progress.last().ended)
        QTest::qFail("a progress window was opened over another one", __FILE__, __LINE__);
    progress.append({text, maximum, {}, false});
}

// Returns false, meaning the operator cancelled, once a value reaches cancelProgressAt: with it at
// 3, values 1 and 2 carry on and 3 cancels. Without an open window it fails the test and returns
// true.
bool ScriptedUi::setProgress(int value) {
    if (progress.isEmpty() || progress.last().ended) {
        QTest::qFail("progress set without a progress window", __FILE__, __LINE__);
        return true;
    }
    progress.last().values.append(value);
    return !(cancelProgressAt && value >= *cancelProgressAt);
}

void ScriptedUi::endProgress() {
    if (progress.isEmpty() || progress.last().ended) {
        QTest::qFail("a progress window closed twice", __FILE__, __LINE__);
        return;
    }
    progress.last().ended = true;
}

// A modeless screen that is already visible is only brought forward: nothing is recorded and
// shown() is not called.
void ScriptedUi::showScreen(ScreenModel& screen, ShowMode mode) {
    if (mode == ShowMode::Modeless && visible_.count(&screen))
        return; // brought forward, no show step
    shown.append({screen.screenName(), mode});
    screen.shown();
    // After quit, a screen is recorded and told it was shown but never becomes visible, so no
    // whileModal action runs for it.
    if (exitCode)
        return;
    visible_.insert(&screen);
    if (mode == ShowMode::Modal) {
        const auto it = whileModal.find(screen.screenName());
        if (it != whileModal.end())
            it->second(screen);
        closeScreen(screen); // a modal screen has closed when showScreen returns
    }
}

// A screen that is not visible, such as one that closed itself during its modal action, is not
// recorded or closed a second time.
void ScriptedUi::closeScreen(ScreenModel& screen) {
    if (!visible_.erase(&screen))
        return;
    closed << screen.screenName();
    screen.closed();
}

bool ScriptedUi::isScreenVisible(const ScreenModel& screen) const {
    return visible_.count(&screen) != 0;
}

// Only the first exit code is kept; later calls leave it unchanged.
void ScriptedUi::quit(int code) {
    if (!exitCode)
        exitCode = code;
}
