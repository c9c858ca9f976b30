#include "ui/TabChain.h"

#include "ui/FocusFrameStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr char Watched[] = "vtrTabChainWatched";
// the focus policy a read-only field had before Tab was told to pass it by
constexpr char KeptPolicy[] = "vtrTabChainKeptPolicy";

// A widget whose inner widgets are its own business: one stop, whatever it is made of.
bool isWhole(const QWidget* w) {
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// 1 read-only, 0 editable, -1 not a field that can be read-only
int readOnlyState(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    return -1;
}

// A place in the chain: a widget Tab stops on, or would stop on were it not read-only, disabled or
// an unchecked radio button (Qt stops on a radio group's checked button only; the arrow keys choose
// within the group). Qt itself passes by the disabled ones and those radio buttons.
bool isStop(const QWidget* w) {
    if (w->focusProxy() && !isWhole(w))
        return false; // the proxy stands for it
    if (qobject_cast<const QAbstractButton*>(w))
        return w->focusPolicy() != Qt::NoFocus;
    return (w->focusPolicy() & Qt::TabFocus) || w->property(KeptPolicy).isValid();
}

bool holdsStop(const QWidget* w) {
    if (isStop(w))
        return true;
    if (isWhole(w))
        return false;
    for (const QObject* o : w->children()) {
        const auto* child = qobject_cast<const QWidget*>(o);
        if (child && !child->isWindow() && !child->isHidden() && holdsStop(child))
            return true;
    }
    return false;
}

struct Place {
    QRect rect;
    QWidget* widget;
};

// The places cut into runs along one axis wherever no widget reaches across.
std::vector<std::vector<Place>> runs(std::vector<Place> places, bool rows) {
    const auto start = [rows](const Place& p) { return rows ? p.rect.top() : p.rect.left(); };
    const auto end = [rows](const Place& p) {
        return rows ? p.rect.top() + p.rect.height() : p.rect.left() + p.rect.width();
    };
    std::stable_sort(places.begin(), places.end(),
                     [&start](const Place& a, const Place& b) { return start(a) < start(b); });
    std::vector<std::vector<Place>> out;
    int reach = INT_MIN;
    for (const Place& p : places) {
        if (out.empty() || start(p) >= reach)
            out.emplace_back();
        out.back().push_back(p);
        reach = std::max(reach, end(p));
    }
    return out;
}

// Reading order: the bands that no widget crosses from top to bottom; a band that is one block, by
// its columns from left to right; each band and column read the same way in turn.
void readingOrder(std::vector<Place>& places) {
    if (places.size() < 2)
        return;
    std::vector<std::vector<Place>> blocks = runs(places, true);
    if (blocks.size() == 1)
        blocks = runs(places, false);
    if (blocks.size() == 1) {
        // overlapping widgets: whichever starts higher, then further left
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        return;
    }
    places.clear();
    for (std::vector<Place>& block : blocks) {
        readingOrder(block);
        places.insert(places.end(), block.begin(), block.end());
    }
}

// Appends the stops under container in reading order, a frame's stops together.
void collect(QWidget* container, std::vector<QWidget*>& out) {
    std::vector<Place> places;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && holdsStop(w))
            places.push_back({w->geometry(), w});
    }
    readingOrder(places);
    for (const Place& p : places) {
        if (isStop(p.widget))
            out.push_back(p.widget);
        if (!isWhole(p.widget))
            collect(p.widget, out);
    }
}

} // namespace

void TabChain::install(QWidget* window) {
    if (!window->findChild<TabChain*>(QString(), Qt::FindDirectChildrenOnly))
        new TabChain(window);
}

TabChain::TabChain(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    for (QObject* o : window->children()) {
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            watch(w);
    }
}

void TabChain::watch(QWidget* widget) {
    if (widget->property(Watched).isValid())
        return;
    widget->setProperty(Watched, true);
    widget->installEventFilter(this);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setTabChangesFocus(true);
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        text->setTabChangesFocus(true);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        view->setTabKeyNavigation(false);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->focusPolicy() == Qt::NoFocus) // the tool bar's buttons
            button->setFocusPolicy(Qt::TabFocus);
        button->setStyle(FocusFrameStyle::instance());
    }
    fitReadOnly(widget);
    if (isWhole(widget))
        return;
    for (QObject* o : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            watch(w);
    }
}

void TabChain::fitReadOnly(QWidget* widget) {
    const int readOnly = readOnlyState(widget);
    if (readOnly < 0)
        return;
    const QVariant kept = widget->property(KeptPolicy);
    if (readOnly && !kept.isValid() && (widget->focusPolicy() & Qt::TabFocus)) {
        widget->setProperty(KeptPolicy, int(widget->focusPolicy()));
        widget->setFocusPolicy(Qt::ClickFocus); // still selected and copied with the mouse
    } else if (!readOnly && kept.isValid()) {
        widget->setFocusPolicy(Qt::FocusPolicy(kept.toInt()));
        widget->setProperty(KeptPolicy, QVariant());
    }
}

void TabChain::arrange() {
    pending_ = false;
    std::vector<QWidget*> chain;
    collect(window_, chain);
    for (QWidget* w : chain)
        fitReadOnly(w); // whatever did not say it changed
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TabChain::arrangeLater() {
    // a hidden window is ordered when it is shown
    if (pending_ || !window_->isVisible())
        return;
    pending_ = true;
    // after the layouts have placed what was shown
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (pending_)
                arrange();
        },
        Qt::QueuedConnection);
}

bool TabChain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == window_)
            arrange();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched != window_)
            arrangeLater();
        break;
    case QEvent::ReadOnlyChange:
        fitReadOnly(static_cast<QWidget*>(watched));
        break;
    case QEvent::ChildPolished: {
        // a widget added after the view was bound
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (child && !child->isWindow() && !child->property(Watched).isValid() &&
            !isWhole(static_cast<QWidget*>(watched))) {
            watch(child);
            arrangeLater();
        }
        break;
    }
    case QEvent::KeyPress: {
        // Tab leaves a remark; Ctrl+Tab writes the tab character there instead
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched); plain && !plain->isReadOnly()) {
                plain->insertPlainText(QStringLiteral("\t"));
                return true;
            }
            if (auto* text = qobject_cast<QTextEdit*>(watched); text && !text->isReadOnly()) {
                text->insertPlainText(QStringLiteral("\t"));
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
