/*
 * Maps each till action to one function key through a fixed table and installs the keys as window
 * shortcuts. The constructor binds F1 to the help dialog. button(), field() and command() each
 * bind one key to a widget or action and add the key to its caption where there is one. They also
 * record the action, so the help list shows only the keys this window binds. A shortcut with a
 * target runs only while that target still exists.
 */
#include "ui/TillKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

const char* const TillKeys::ShiftCloseCommand = "tbShiftClose";
const char* const TillKeys::HelpObjectName = "TillKeysHelp";

const std::vector<TillKeys::Entry>& TillKeys::table() {
    // Built once on first call. Its order is the order of the help list.
    static const std::vector<Entry> keys = {
        {Action::Help, Qt::Key_F1, QStringLiteral("快捷键帮助")},
        {Action::Member, Qt::Key_F2, QStringLiteral("读卡/查会员")},
        {Action::AddLine, Qt::Key_F3, QStringLiteral("加入一项")},
        {Action::DeleteLine, Qt::Key_F4, QStringLiteral("删除一项")},
        {Action::Pay, Qt::Key_F5, QStringLiteral("收款结帐")},
        {Action::Sale, Qt::Key_F6, QStringLiteral("消费")},
        {Action::OpenDrawer, Qt::Key_F11, QStringLiteral("开钱箱")},
        {Action::ShiftClose, Qt::Key_F12, QStringLiteral("交班")},
    };
    return keys;
}

namespace {
const TillKeys::Entry& entry(TillKeys::Action action) {
    const auto& keys = TillKeys::table();
    return *std::find_if(keys.begin(), keys.end(), [action](const TillKeys::Entry& e) { return e.action == action; });
}
} // namespace

QKeySequence TillKeys::key(Action action) {
    return QKeySequence(entry(action).key);
}

QString TillKeys::keyText(Action action) {
    return key(action).toString(QKeySequence::NativeText);
}

// For example, text "Pay" with Action::Pay gives "Pay(F5)". The key name is the platform's native
// text.
QString TillKeys::caption(const QString& text, Action action) {
    return text + QLatin1Char('(') + keyText(action) + QLatin1Char(')');
}

TillKeys::TillKeys(QWidget* window) : QObject(window), window_(window) {
    add(Action::Help, nullptr, [this] { showHelp(); });
}

// The shortcut is a child of the window and fires only while that window is active. The target is
// watched through a QPointer, so a key pressed after the target is deleted does nothing, while a
// null target, as for help, always runs.
void TillKeys::add(Action action, QObject* target, std::function<void()> run) {
    auto* shortcut = new QShortcut(key(action), window_);
    shortcut->setContext(Qt::WindowShortcut);
    QPointer<QObject> alive(target);
    const bool needsTarget = target != nullptr;
    connect(shortcut, &QShortcut::activated, this, [alive, needsTarget, run = std::move(run)] {
        if (!needsTarget || alive)
            run();
    });
    bound_.push_back(action);
}

void TillKeys::button(Action action, QAbstractButton* b) {
    if (!b)
        return;
    b->setText(caption(b->text(), action));
    add(action, b, [b] {
        // Enabled and visible are checked at key time, not at binding time.
        if (b->isEnabled() && b->isVisible())
            b->click();
    });
}

void TillKeys::field(Action action, QWidget* f) {
    if (!f)
        return;
    add(action, f, [f] {
        // A disabled or hidden field ignores the key. Otherwise the key focuses the field, and a
        // line edit's text is selected so that new input replaces it.
        if (!f->isEnabled() || !f->isVisible())
            return;
        f->setFocus(Qt::ShortcutFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(f))
            edit->selectAll();
    });
}

void TillKeys::command(Action action, QAction* c) {
    if (!c)
        return;
    c->setText(caption(c->text(), action));
    add(action, c, [c] {
        if (c->isEnabled())
            c->trigger();
    });
}

QStringList TillKeys::helpLines() const {
    QStringList lines;
    for (const Entry& e : table()) {
        // An action bound more than once still gives one line, because only membership in bound_
        // is checked.
        if (std::find(bound_.begin(), bound_.end(), e.action) != bound_.end())
            lines << keyText(e.action) + QStringLiteral("    ") + e.text;
    }
    return lines;
}

void TillKeys::showHelp() {
    // One help dialog per window: another F1 brings the open one forward. WA_DeleteOnClose deletes
    // it when it is closed, after which this lookup finds nothing.
    if (auto* open = window_->findChild<QDialog*>(QLatin1String(HelpObjectName))) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* help = new QDialog(window_);
    help->setObjectName(QLatin1String(HelpObjectName));
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->setWindowTitle(QStringLiteral("快捷键"));
    auto* layout = new QVBoxLayout(help);
    layout->addWidget(new QLabel(QStringLiteral("本窗口的功能键："), help));
    auto* list = new QListWidget(help);
    list->setObjectName(QStringLiteral("lstKeys"));
    list->addItems(helpLines());
    // The height allows 24 pixels per line plus 12. For example, 3 bound keys give 84.
    list->setMinimumSize(260, 24 * int(helpLines().size()) + 12);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, help);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::accepted, help, &QDialog::accept);
    layout->addWidget(buttons);
    // open() returns at once, and the dialog lives on until it is closed.
    help->open();
}
