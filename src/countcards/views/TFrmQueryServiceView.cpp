/*
 * Builds the service lookup: a code filter and a name filter on one row above the services grid.
 * bindModel() runs after both exist.
 */
#include "countcards/views/TFrmQueryServiceView.h"

#include "countcards/TFrmQueryService.h"
#include "ui/widgets/FormKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

TFrmQueryServiceView::TFrmQueryServiceView(TFrmQueryService& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmQueryService"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* filters = new QGridLayout;
    addRow(filters, 0, 0, QStringLiteral("服务项目代码："), edit(this, "edtServiceCard"));
    addRow(filters, 0, 2, QStringLiteral("服务项目名称："), edit(this, "edtServiceName"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    // The grid takes all the spare height.
    layout->addWidget(grid(this, "grdServices"), 1);
    resize(600, 400);
    bindModel();
}
