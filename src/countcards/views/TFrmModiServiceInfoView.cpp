/*
 * Builds the service-item edit dialog. A box holds the code, name, multi-line memo and a show
 * check box, with OK and close buttons under it. bindModel() runs after every named widget exists.
 */
#include "countcards/views/TFrmModiServiceInfoView.h"

#include "countcards/TFrmModiServiceInfo.h"
#include "ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormKit;

TFrmModiServiceInfoView::TFrmModiServiceInfoView(TFrmModiServiceInfo& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmModiServiceInfo"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    addRow(g, 0, 0, QStringLiteral("服务项目代码："), edit(box, "edt_ServiceCode"));
    addRow(g, 1, 0, QStringLiteral("服务项目名称："), edit(box, "edt_ServiceName"));
    auto* memo = new QPlainTextEdit(box);
    memo->setObjectName(QStringLiteral("mmOther"));
    // Tab moves focus to the next widget instead of typing a tab into the memo.
    memo->setTabChangesFocus(true);
    auto* memoLabel = new QLabel(QStringLiteral("备注："), box);
    // The label is placed by hand and aligned to the top so it lines up with the first line of the
    // taller memo.
    g->addWidget(memoLabel, 2, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(memo, 2, 1);
    auto* show = new QCheckBox(QStringLiteral("是否显示"), box);
    show->setObjectName(QStringLiteral("chkShow"));
    g->addWidget(show, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(this, "btnOk", QStringLiteral("确定"));
    // As the default button, OK is pressed by Enter from any field of the dialog.
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button(this, "btnClose", QStringLiteral("关闭")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("计次项目信息")));
    layout->addWidget(box);
    layout->addLayout(buttons);
    resize(420, 320);
    bindModel();
}
