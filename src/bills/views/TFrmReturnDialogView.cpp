/*
 * Lays out the frameless return-split dialog inside one bordered frame: three amount rows for
 * refund, cash and card, a note stating the entry limits, and the 确定 and 关闭 buttons. Widget names
 * match the dialog model's fields, and the hidden sale labels get no widgets here.
 */
#include "bills/views/TFrmReturnDialogView.h"

#include "bills/TFrmReturnDialog.h"
#include "bills/views/BillWidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmReturnDialogView::TFrmReturnDialogView(TFrmReturnDialog& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmReturnDialog"));
    // The window is frameless and has no title bar, so the inner frame's border draws its outline.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("QFrame#frame { border: 1px solid #7a8aa0; background: #f6f7f9; } "
                                        "QLineEdit[readOnly=\"true\"] { background: #eef0f2; }"));
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(18, 16, 18, 12);
    const struct {
        const char* caption;
        const char* name;
    } rows[] = {{"应退金额：", "edtPayMoney"}, {"现金", "edt_Cash"}, {"储值卡", "edt_Card"}};
    int r = 0;
    for (const auto& row : rows) {
        auto* edit = named<QLineEdit>(frame, row.name);
        edit->setMinimumWidth(160);
        edit->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(QString::fromUtf8(row.caption), frame), r, 0, Qt::AlignRight);
        g->addWidget(edit, r++, 1);
    }
    auto* note = new QLabel(QStringLiteral("注：") +
                                QStringLiteral("1、录入现金和储值卡金额不能大于消费时现金和储值卡金额。2  "
                                               "、录入的现金和储值卡金额之和不能大于应退金额。"),
                            frame);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color:#8a1c1c;"));
    g->addWidget(note, r++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(named<QPushButton>(frame, "btnOk", QStringLiteral("确定")));
    buttons->addWidget(named<QPushButton>(frame, "btnClose", QStringLiteral("关闭")));
    g->addLayout(buttons, r, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    // Zero outer margins let the bordered frame fill the whole window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // The width is fixed, and the note wraps within it.
    setFixedWidth(380);
    bindModel();
}
