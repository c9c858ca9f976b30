/*
 * Builds the service-item entry screen. A box holds the code and name on one row with the show
 * check box, and the memo on a second row. The OK, cancel and modify buttons sit under it, above
 * the services grid. bindModel() runs after every named widget exists.
 */
#include "countcards/views/TFrmServiceInfoView.h"

#include "countcards/TFrmServiceInfo.h"
#include "ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

TFrmServiceInfoView::TFrmServiceInfoView(TFrmServiceInfo& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmServiceInfo"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* box = new QGroupBox(QStringLiteral("  服务项目信息录入区  "), this);
    auto* g = new QGridLayout(box);
    addRow(g, 0, 0, QStringLiteral("服务项目代码："), edit(box, "edt_ServiceCard"));
    addRow(g, 0, 2, QStringLiteral("服务项目名称："), edit(box, "edt_ServiceName"));
    auto* show = new QCheckBox(QStringLiteral("是否显示"), box);
    show->setObjectName(QStringLiteral("chkShow"));
    g->addWidget(show, 0, 4);
    // The memo row passes 4 as the last argument of addRow, unlike the single-cell pairs above it.
    addRow(g, 1, 0, QStringLiteral("备注："), edit(box, "edtMemo"), 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(this, "btnOk", QStringLiteral("确定(&O)"));
    // As the default button, OK is pressed by Enter from any field.
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button(this, "btnCancel", QStringLiteral("取消(&C)")));
    buttons->addWidget(button(this, "btnModify", QStringLiteral("修改(&M)")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->addWidget(grid(this, "grdServices"), 1);
    resize(680, 480);
    bindModel();
}
