/*
 * Builds a row of tool buttons in GridNavigator's button order. Each button is named from the grid
 * name joined to GridNavigator::ButtonNames[b], so it can be found by that name. Each one gets a
 * glyph and a tooltip from parallel tables, and a trailing stretch packs the buttons to the left.
 */
#include "ui/widgets/DbNavigatorBar.h"

#include "screen/GridNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

DbNavigatorBar::DbNavigatorBar(const QString& gridName, QWidget* parent, int buttonCount) : QWidget(parent) {
    // Both tables are indexed together with GridNavigator::ButtonNames, so all three must keep the
    // same order.
    static const char* const glyphs[GridNavigator::ButtonCount] = {"|◀", "◀", "▶", "▶|", "＋",
                                                                   "✎",  "✔", "✖", "↻"};
    static const char* const tips[GridNavigator::ButtonCount] = {
        "第一条", "上一条", "下一条", "最后一条", "新增", "编辑", "保存", "取消", "刷新"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // A negative or too-large count means every button, and zero gives none. For example, 4 gives
    // first, previous, next and last.
    const int count = buttonCount < 0 || buttonCount > GridNavigator::ButtonCount ? GridNavigator::ButtonCount
                                                                                  : buttonCount;
    for (int b = 0; b < count; ++b) {
        auto* button = new QToolButton(this);
        button->setObjectName(gridName + QLatin1Char('_') + QLatin1String(GridNavigator::ButtonNames[b]));
        button->setText(QString::fromUtf8(glyphs[b]));
        button->setToolTip(QString::fromUtf8(tips[b]));
        button->setMinimumSize(34, 26);
        layout->addWidget(button);
    }
    layout->addStretch();
}
