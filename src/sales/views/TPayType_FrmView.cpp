/*
 * Builds a frameless, stay-on-top payment dialog. It has a bold title, five caption and amount
 * rows in enlarged type, and OK and cancel buttons at the right. A boxed QFrame fills the window
 * without margins and draws the border the frameless window lacks. The model is bound before the
 * Enter key filter is installed.
 */
#include "sales/views/TPayType_FrmView.h"

#include "sales/TPayType_Frm.h"
#include "sales/views/EnterKeys.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPayType_FrmView::TPayType_FrmView(TPayType_Frm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TPayType_Frm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box); // the window has no border of its own
    frame->setLineWidth(2);
    auto* title = new QLabel(QStringLiteral("收款方式"), frame);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* g = new QGridLayout;
    // Derived from the window's font, so a 10-point base gives 16-point captions and amounts,
    // against 14 points for the title.
    QFont amountFont = font();
    amountFont.setPointSizeF(amountFont.pointSizeF() * 1.6);
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {{"edt_PayMoney", "应收金额"},
                {"edt_Cash", "现金"},
                {"edt_Card", "储值卡"},
                {"edt_RealMoney", "实收金额"},
                {"edt_PayZero", "找零"}};
    int r = 0;
    for (const auto& row : rows) {
        auto* caption = new QLabel(QString::fromUtf8(row.caption), frame);
        caption->setFont(amountFont);
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(row.name));
        edit->setFont(amountFont);
        // Amounts align on the right edge, and the 200-pixel minimum keeps long sums visible.
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(200);
        g->addWidget(caption, r, 0, Qt::AlignRight);
        // r advances after each row, so the five rows take grid rows 0 to 4.
        g->addWidget(edit, r++, 1);
    }

    auto* ok = new QPushButton(QStringLiteral("   确  定"), frame);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancel = new QPushButton(QStringLiteral("   取  消"), frame);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {ok, cancel})
        b->setMinimumSize(110, 34);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(title);
    inner->addLayout(g);
    inner->addSpacing(8);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    bindModel();
    // Created after both buttons exist, because EnterKeys filters only the push buttons it finds
    // when built. Its parent is the dialog, which deletes it. No default is set here, so Enter
    // reaching the dialog presses nothing.
    new EnterKeys(this); // Enter on a field is the field's own; on a button it presses the button
}
