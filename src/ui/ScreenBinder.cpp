/*
 * Keeps a screen model's fields and grids in step with the widgets of its view, matched by
 * objectName. The constructor finds each field's widget or action and each grid's table view. It
 * wires their signals so that user edits are written into the fields and the model's events are
 * fired, then copies the model onto the widgets once. Each `changed` signal from the model runs
 * push() again. push() sets pushing_ while it writes, so the widget signals its own writes cause
 * are not taken for user edits. An event filter on line edits turns focus loss into queued Exit
 * events and drops typed characters the field refuses.
 */
#include "ui/ScreenBinder.h"

#include "screen/ScreenModel.h"
#include "ui/TabChain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

// A widget is looked up before an action of the same name. Fields with neither stay unbound and
// are never pushed, and grids bind only to a QTableView.
ScreenBinder::ScreenBinder(QWidget* root, ScreenModel& model) : QObject(root), root_(root), model_(model) {
    for (Field* f : model.fields()) {
        QObject* target = root->findChild<QWidget*>(f->name());
        if (!target)
            target = root->findChild<QAction*>(f->name());
        if (!target)
            continue; // a field the view does not show (a hidden flag, say)
        bindings_.push_back({f, target});
        connectField(*f, target);
    }
    for (Grid* g : model.grids()) {
        if (QObject* target = root->findChild<QTableView*>(g->name())) {
            grids_.push_back({g, target, nullptr});
            connectGrid(*g, target);
        }
    }
    // Connected before the first push so that every later model change reaches the widgets. The
    // push that follows fills the view with the model's initial state.
    connect(&model, &ScreenModel::changed, this, &ScreenBinder::push);
    push();
    // Installed after the first push, so its watch() reads the read-only states that push has just
    // set.
    TabChain::install(root);
}

// Only the first matching widget kind is wired. The lambdas hold the field and model by pointer,
// and their connections use this binder as context, so they end when the binder is destroyed.
void ScreenBinder::connectField(Field& field, QObject* target) {
    ScreenModel* model = &model_;
    const QString name = field.name();
    Field* f = &field;
    if (auto* action = qobject_cast<QAction*>(target)) {
        connect(action, &QAction::triggered, this,
                [model, name] { model->fire(name, ScreenModel::Event::Click); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        // toggled also fires from setChecked during a push and when a radio partner is unchecked
        // by a user click. The guard keeps out only the push's writes.
        connect(button, &QAbstractButton::toggled, this, [this, f](bool on) {
            if (!pushing_)
                f->checked = on;
        });
        // Reads isChecked again, so the field holds the state after the click before the Click
        // handler runs.
        connect(button, &QAbstractButton::clicked, this, [f, button, model, name] {
            f->checked = button->isChecked();
            model->fire(name, ScreenModel::Event::Click);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        // textEdited fires only for user typing, so the setText calls made by push need no
        // pushing_ guard here.
        connect(edit, &QLineEdit::textEdited, this, [f, model, name](const QString& t) {
            f->text = t;
            model->fire(name, ScreenModel::Event::Change);
        });
        connect(edit, &QLineEdit::returnPressed, this,
                [model, name] { model->fire(name, ScreenModel::Event::Enter); });
        // Only line edits get this filter, which raises Exit on focus loss and applies the field's
        // key filter.
        edit->installEventFilter(this);
    } else if (auto* combo = qobject_cast<QComboBox*>(target)) {
        // activated fires only for a user choice, so no guard is needed. The field keeps both the
        // index and the shown text.
        connect(combo, &QComboBox::activated, this, [f, combo, model, name](int index) {
            f->itemIndex = index;
            f->text = combo->currentText();
            model->fire(name, ScreenModel::Event::Change);
        });
        // editTextChanged also follows clear and setEditText during a push, hence the guard.
        // Typing updates the text without firing Change.
        connect(combo, &QComboBox::editTextChanged, this, [this, f](const QString& t) {
            if (!pushing_)
                f->text = t;
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        // textChanged also fires for setPlainText during a push. No event is fired here: the field
        // only follows typing.
        connect(plain, &QPlainTextEdit::textChanged, this, [this, f, plain] {
            if (!pushing_)
                f->text = plain->toPlainText();
        });
    } else if (auto* dt = qobject_cast<QDateTimeEdit*>(target)) {
        connect(dt, &QDateTimeEdit::dateTimeChanged, this, [this, f, dt, model, name] {
            if (pushing_)
                return;
            // Stored in the same format that pushField parses back, so a round trip keeps the
            // seconds.
            f->text = dt->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            model->fire(name, ScreenModel::Event::Change);
        });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(target)) {
        // Only the user's tab switches reach the model, because setCurrentIndex during a push is
        // masked by the guard.
        connect(tabs, &QTabWidget::currentChanged, this, [this, f, model, name](int index) {
            if (pushing_)
                return;
            f->itemIndex = index;
            model->fire(name, ScreenModel::Event::Change);
        });
    }
}

void ScreenBinder::connectGrid(Grid& grid, QObject* target) {
    auto* view = static_cast<QTableView*>(target);
    ScreenModel* model = &model_;
    const QString name = grid.name();
    Grid* g = &grid;
    // The double-clicked row becomes the grid's current row before the handler runs, so the
    // handler can read which row was chosen.
    connect(view, &QTableView::doubleClicked, this, [g, model, name](const QModelIndex& index) {
        g->currentRow = index.row();
        model->fire(name, ScreenModel::Event::DoubleClick);
    });
}

// The watched object is matched to its field through bindings_, and only the first matching
// binding is used.
bool ScreenBinder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !pushing_) {
        // only a move inside the screen: a message box or another window taking over is no exit
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const Binding& b : bindings_) {
                if (b.target == watched && model_.hasHandler(b.field->name(), ScreenModel::Event::Exit)) {
                    const QString name = b.field->name();
                    // Fired only when the field has an Exit handler. It is queued so that the
                    // handler runs after Qt has finished moving the focus, not inside this
                    // focus-out event.
                    QMetaObject::invokeMethod(
                        this, [this, name] { model_.fire(name, ScreenModel::Event::Exit); },
                        Qt::QueuedConnection);
                    break;
                }
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only the first character of a printable key is checked. Returning true swallows the
        // press before the edit sees it, while Backspace, whose text is not printable, always
        // passes.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            for (const Binding& b : bindings_) {
                if (b.target == watched && !b.field->accepts(text.at(0)))
                    return true; // dropped, as the field's key filter says
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Writes only where the widget differs from the field, so an edit's cursor and selection survive a
// push that changed other fields.
void ScreenBinder::pushField(Field& f, QObject* target) {
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->setEnabled(f.enabled);
        action->setVisible(f.visible);
        return;
    }
    auto* w = static_cast<QWidget*>(target);
    w->setEnabled(f.enabled);
    // A window's visibility is never set from its field. setVisible runs only on a real change,
    // for example visible true while isHidden is true.
    if (!w->isWindow() && w->isHidden() == f.visible)
        w->setVisible(f.visible);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != f.text)
            edit->setText(f.text);
        edit->setReadOnly(f.readOnly);
        // A maxLength of 0 or below leaves the edit's own limit as it is.
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(f.text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // An empty text keeps the caption the layout gave the button.
        if (!f.text.isEmpty())
            button->setText(f.text);
        if (button->isCheckable())
            button->setChecked(f.checked);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStringList current;
        for (int i = 0; i < combo->count(); ++i)
            current << combo->itemText(i);
        // Items are rebuilt only when the list differs, because clear() resets the index and edit
        // text. That is why both are set again afterwards.
        if (current != f.items) {
            combo->clear();
            combo->addItems(f.items);
        }
        if (combo->currentIndex() != f.itemIndex)
            combo->setCurrentIndex(f.itemIndex);
        if (combo->isEditable() && combo->currentText() != f.text)
            combo->setEditText(f.text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->toPlainText() != f.text)
            plain->setPlainText(f.text);
        plain->setReadOnly(f.readOnly);
    } else if (auto* dt = qobject_cast<QDateTimeEdit*>(w)) {
        // The full date-time is tried first, then only the first ten characters as a date. Text
        // that is neither leaves the widget's value unchanged.
        const QDateTime d = QDateTime::fromString(f.text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDate day = QDate::fromString(f.text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt->setDateTime(d);
        else if (day.isValid())
            dt->setDate(day);
        dt->setReadOnly(f.readOnly);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // An index out of range, such as -1, leaves the current tab alone.
        if (f.itemIndex >= 0 && f.itemIndex < tabs->count() && tabs->currentIndex() != f.itemIndex)
            tabs->setCurrentIndex(f.itemIndex);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (!f.text.isEmpty())
            group->setTitle(f.text);
    }
}

// pushing_ stays true for the whole write and is cleared before the focus request. Moving the
// focus then raises Exit on the field being left.
void ScreenBinder::push() {
    pushing_ = true;
    // An empty caption keeps the title the view set itself.
    if (!model_.caption.isEmpty())
        root_->setWindowTitle(model_.caption);
    for (const Binding& b : bindings_) {
        if (b.target)
            pushField(*b.field, b.target);
    }
    for (GridBinding& binding : grids_) {
        Grid* g = binding.grid;
        auto* view = qobject_cast<QTableView*>(binding.view);
        if (!view)
            continue;
        // setModel brings a new selection model, which the tracking below connects to.
        if (view->model() != g->model)
            view->setModel(g->model);
        view->setEnabled(g->enabled);
        // Every column's visibility is set on each push, so an index removed from hiddenColumns
        // shows again.
        for (int c = 0; g->model && c < g->model->columnCount(); ++c)
            view->setColumnHidden(c, g->hiddenColumns.contains(c));
        if (view->isHidden() == g->visible)
            view->setVisible(g->visible);
        // When not read-only, editing starts on a double-click, the edit key or any key.
        // doubleClicked still fires in both cases.
        view->setEditTriggers(g->readOnly
                                  ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
        // The row moves only when it lies inside the model and differs from the view's. For
        // example, currentRow 5 with 3 rows leaves the view where it is.
        if (g->model && g->currentRow >= 0 && g->currentRow < g->model->rowCount() &&
            view->currentIndex().row() != g->currentRow)
            view->setCurrentIndex(g->model->index(g->currentRow, 0));
        // Each new selection model, after setModel or on the first push, is connected once.
        // trackedSelection prevents a second connection to the same one.
        if (view->selectionModel() && binding.trackedSelection != view->selectionModel()) {
            binding.trackedSelection = view->selectionModel();
            Grid* grid = g;
            connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this, grid](const QModelIndex& current) {
                        // Rows set by a push, or rows already equal to the field, fire no
                        // RowChange.
                        if (pushing_ || grid->currentRow == current.row())
                            return;
                        grid->currentRow = current.row();
                        model_.fire(grid->name(), ScreenModel::Event::RowChange);
                    });
        }
    }
    pushing_ = false;
    bool selectAll = false;
    // The request is taken, so it applies once. A name with no widget is dropped, and select-all
    // applies only to line edits.
    const QString focus = model_.takeFocusRequest(&selectAll);
    if (!focus.isEmpty()) {
        if (auto* w = root_->findChild<QWidget*>(focus)) {
            w->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && selectAll)
                edit->selectAll();
        }
    }
}
