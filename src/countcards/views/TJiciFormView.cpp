/*
 * Builds the count-card main bar: nine named tool buttons in a row, each with text under a glyph
 * icon, above a two-part status bar. bindModel() runs after the buttons exist.
 */
#include "countcards/views/TJiciFormView.h"

#include "countcards/TJiciForm.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/GlyphIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TJiciFormView::TJiciFormView(TJiciForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TJiciForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Each entry holds an object name, a UTF-8 caption and an RGB value that tints the icon.
    const struct {
        const char* name;
        const char* caption;
        QRgb colour;
    } buttons[] = {{"btnCreateCard", "建卡", 0x2e7d32},     {"btnConsume", "计次消费", 0xc62828},
                   {"btnReturn", "计次退货", 0x6d4c41}, {"btnQuery", "计次查询", 0x1565c0},
                   {"btnMembers", "会员", 0x00838f},     {"btnTopUp", "充次", 0xef6c00},
                   {"btnServiceItems", "计次项目", 0x4527a0}, {"btnStatistics", "计次统计", 0x283593},
                   {"btnExit", "退出计次", 0x424242}};
    auto* bar = new QHBoxLayout;
    for (const auto& b : buttons) {
        // The captions are UTF-8 byte literals and are decoded before use.
        const QString caption = QString::fromUtf8(b.caption);
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setText(caption);
        // The icon shows the caption's first character in the entry's colour.
        button->setIcon(GlyphIcon::make(caption.left(1), QColor(b.colour)));
        button->setIconSize(QSize(36, 36));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(72);
        bar->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(
        FormKit::statusBar(this, {QStringLiteral(" 计次卡"), QStringLiteral(" Vantrel会员管理软件")}));
    // SetFixedSize fixes the window at the size of its contents, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    bindModel();
}
