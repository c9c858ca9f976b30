/*
 * Builds a small always-on-top prompt for a TFrmCardPwd: a password-echo edit with OK and Close
 * buttons, at least 300 px wide. bindModel runs last.
 */
#include "members/views/TFrmCardPwdView.h"

#include "members/TFrmCardPwd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCardPwdView::TFrmCardPwdView(TFrmCardPwd& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmCardPwd"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edtCardPwd"));
    edit->setEchoMode(QLineEdit::Password);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("请输入卡密码："), this));
    row->addWidget(edit);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // OK is the default button, so Enter presses it in a dialog; Close has auto-default off, so
    // gaining focus never takes that role from OK.
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    bindModel();
}
