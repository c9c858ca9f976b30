/*
 * Builds the count-card information query. One search row holds the card and name fields, two
 * radio buttons and the buttons. Three grids stacked below show members, card records and history.
 * bindModel() runs after every named widget exists.
 */
#include "countcards/views/TFrmServiceInfoQueryView.h"

#include "countcards/TFrmServiceInfoQuery.h"
#include "ui/widgets/FormKit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

TFrmServiceInfoQueryView::TFrmServiceInfoQueryView(TFrmServiceInfoQuery& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmServiceInfoQuery"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("会员卡号："), this));
    search->addWidget(edit(this, "edt_UserCard"));
    search->addWidget(new QLabel(QStringLiteral("会员姓名："), this));
    search->addWidget(edit(this, "edt_UserName"));
    auto* sales = new QRadioButton(QStringLiteral("显示消费信息"), this);
    sales->setObjectName(QStringLiteral("DisplayCardSale"));
    auto* topUps = new QRadioButton(QStringLiteral("显示充次信息"), this);
    topUps->setObjectName(QStringLiteral("DisplayAddCardCount"));
    // Both radio buttons have this view as their parent, so Qt makes them mutually exclusive by
    // default.
    search->addWidget(sales);
    search->addWidget(topUps);
    QPushButton* find = button(this, "btnResult", QStringLiteral("查询"));
    search->addWidget(find);
    search->addWidget(button(this, "btnClose", QStringLiteral("关闭")));
    // hidden: the member picker's hand-back
    search->addWidget(button(this, "btnManual", QStringLiteral("录入")));
    // Named btnQuery with its own caption, like the scan buttons of the other screens.
    search->addWidget(button(this, "btnQuery", QStringLiteral("描码")));

    auto* membersBox = new QGroupBox(QStringLiteral("  客户信息显示区  "), this);
    auto* membersLayout = new QVBoxLayout(membersBox);
    membersLayout->addWidget(grid(membersBox, "grdMembers"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("计次信息查询")));
    layout->addLayout(search);
    // Stretch factors 2, 2 and 3 give the history grid the largest share of the height.
    layout->addWidget(membersBox, 2);
    layout->addWidget(grid(this, "grdCardRecords"), 2);
    layout->addWidget(grid(this, "grdHistory"), 3);
    resize(1000, 680);
    bindModel();
}
