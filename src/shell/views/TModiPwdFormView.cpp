/*
 * Builds the password-change dialog over a TModiPwdForm model: a framed grid of operator, password
 * and repeat fields above OK and Cancel buttons, kept on top of other windows. bindModel is called
 * only after every named child exists.
 */
#include "shell/views/TModiPwdFormView.h"

#include "shell/TModiPwdForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TModiPwdFormView::TModiPwdFormView(TModiPwdForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TModiPwdForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* frame = new QGroupBox(QStringLiteral("   修改密码   "), this);
    auto* g = new QGridLayout(frame);
    // Each row gives the edit's object name, its label and whether its input is masked.
    const struct {
        const char* name;
        const char* caption;
        bool secret;
    } rows[] = {{"edtOperator", "操作员：", false},
                {"edtPassword", "密码：", true},
                {"edtPasswordAgain", "重复：", true}};
    int r = 0;
    for (const auto& row : rows) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(row.name));
        if (row.secret)
            edit->setEchoMode(QLineEdit::Password);
        g->addWidget(new QLabel(QString::fromUtf8(row.caption), frame), r, 0, Qt::AlignRight);
        // r advances after each row, so the three rows land in grid rows 0, 1 and 2.
        g->addWidget(edit, r++, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("   确   定   "), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // Enter presses OK. Cancel has auto-default off so that giving it focus does not take Enter.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("   取   消"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    bindModel();
}
