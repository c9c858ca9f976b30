/*
 * Factory functions that create a configured widget under a parent and give it an object name, the
 * key by which it is later looked up. addRow places caption-and-widget pairs in a grid layout.
 * memberInfoBox combines value labels and addRow into a fixed three-column block of member fields.
 */
#include "ui/widgets/FormKit.h"

#include "ui/widgets/FittedGridView.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace FormKit {

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    // The combo is sized for at least 8 characters, whatever items it currently holds.
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, Enter in a field of the same window does not press this button.
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

QTableView* grid(QWidget* parent, const char* name) {
    // A FittedGridView is used so the columns refit whenever the model resets. Rows are
    // single-selected whole, the row header is hidden, and the last column stretches to the view's
    // edge.
    auto* t = new FittedGridView(parent);
    t->setObjectName(QLatin1String(name));
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setDefaultSectionSize(90);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QLabel* value(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(70);
    // The text can be selected and copied with the mouse but not edited.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    // The heading is 1.6 times the inherited point size; for example, 9 pt becomes 14.4 pt.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QWidget* statusBar(QWidget* parent, const QStringList& panels) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : panels) {
        auto* panel = new QLabel(text, bar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Only a panel whose text equals the last text gets stretch 1 and takes the spare width.
        // An earlier panel with the same text as the last also stretches.
        row->addWidget(panel, text == panels.last() ? 1 : 0);
    }
    return bar;
}

void addRow(QGridLayout* layout, int row, int column, const QString& caption, QWidget* widget, int span) {
    // The caption is parented to the widget's parent, so the widget must already have one. The
    // widget goes one column to the right and spans span columns.
    auto* label = new QLabel(caption, widget->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label, row, column);
    layout->addWidget(widget, row, column + 1, 1, span);
}

QGroupBox* memberInfoBox(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(6);
    const struct {
        const char* name;
        const char* caption;
    } cells[] = {{"lbl_CardNo", "卡号："}, {"lbl_Name", "姓名："},          {"lbl_Gender", "性别："},
                 {"lbl_JiFen", "积分："},  {"lbl_SalePrice", "消费金额："}, {"lbl_ChuZhiJinE", "储值金额："},
                 {"lbl_Job", "职业："},    {"lbl_Tel", "电话："},           {"lbl_Mobi", "手机："}};
    int i = 0;
    for (const auto& c : cells) {
        // The nine cells fill three rows of three pairs: cell i goes to row i / 3 and column (i %
        // 3) × 2. For example, i = 5 lands on row 1, columns 4 and 5.
        addRow(g, i / 3, (i % 3) * 2, QString::fromUtf8(c.caption), value(box, c.name));
        ++i;
    }
    // the free fields: their captions come from the model
    const struct {
        const char* caption;
        const char* name;
    } free[] = {{"lblLikeColorCaption", "lblLikeColor"},
                {"lblYaoWeiCaption", "lblYaoWei"},
                {"lblSizeCaption", "lblSize"}};
    i = 0;
    for (const auto& f : free) {
        // These captions start empty and carry their own object names so they can be found and
        // filled later.
        auto* caption = new QLabel(box);
        caption->setObjectName(QLatin1String(f.caption));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 3 comes right after the three rows taken by the nine fixed cells.
        g->addWidget(caption, 3, i * 2);
        g->addWidget(value(box, f.name), 3, i * 2 + 1);
        ++i;
    }
    // Address and memo span five columns, columns 1 to 5, the full width of the three value
    // columns.
    addRow(g, 4, 0, QStringLiteral("地址："), value(box, "lbl_Address"), 5);
    addRow(g, 5, 0, QStringLiteral("备注："), value(box, "lbl_Memo"), 5);
    // Only the value columns (odd numbers) stretch; the caption columns keep their natural width.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return box;
}

} // namespace FormKit
