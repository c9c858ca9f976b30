/*
 * Builds the login dialog over a TLoginForm model: a large title, operator and password fields, a
 * wrapping hint line and a centred row of four buttons. Every child that matters gets an object
 * name. The window stays above other windows, and bindModel is called only after every named child
 * exists.
 */
#include "shell/views/TLoginFormView.h"

#include "shell/TLoginForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLoginFormView::TLoginFormView(TLoginForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TLoginForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    // The title is six points larger than the inherited size, so 9 pt becomes 15 pt.
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color:#2f5d3a; padding:12px;"));

    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("edtUserName"));
    auto* pwd = new QLineEdit(this);
    pwd->setObjectName(QStringLiteral("edtUserPWD"));
    // Whatever is typed in the password field is shown masked.
    pwd->setEchoMode(QLineEdit::Password);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("操作员："), this), 0, 0, Qt::AlignRight);
    form->addWidget(name, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("密     码："), this), 1, 0, Qt::AlignRight);
    form->addWidget(pwd, 1, 1);
    // Only the field column stretches, so the labels keep their natural width and the edits take
    // any spare width.
    form->setColumnStretch(1, 1);

    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setStyleSheet(QStringLiteral("color:#7a6a4f;"));
    hint->setWordWrap(true);

    auto* login = new QPushButton(QStringLiteral("  登  录"), this);
    login->setObjectName(QStringLiteral("btnLogin"));
    // As the default button, login is pressed by Enter in either field. The other three buttons
    // have auto-default off, so giving them focus never takes Enter away from login.
    login->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("  退  出"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    exit->setAutoDefault(false);
    auto* login2 = new QPushButton(QStringLiteral("登  录"), this);
    login2->setObjectName(QStringLiteral("btnLogin2"));
    login2->setAutoDefault(false);
    auto* exit2 = new QPushButton(QStringLiteral("退  出"), this);
    exit2->setObjectName(QStringLiteral("btnExit2"));
    exit2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    // The stretches on both sides keep the four buttons centred however wide the dialog grows.
    buttons->addStretch();
    buttons->addWidget(login);
    buttons->addWidget(exit);
    buttons->addWidget(login2);
    buttons->addWidget(exit2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setContentsMargins(28, 16, 28, 20);
    setMinimumWidth(400);

    bindModel();
}
