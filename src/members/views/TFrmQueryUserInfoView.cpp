/*
 * Builds an always-on-top member search for a TFrmQueryUserInfo: card number and name filter edits
 * share the row width evenly above a table that selects one whole row at a time. bindModel runs
 * last.
 */
#include "members/views/TFrmQueryUserInfoView.h"

#include "members/TFrmQueryUserInfo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFrmQueryUserInfoView::TFrmQueryUserInfoView(TFrmQueryUserInfo& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmQueryUserInfo"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Only their object names identify the two filter edits; no signal is connected here.
    auto* card = new QLineEdit(this);
    card->setObjectName(QStringLiteral("edtUserCard"));
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("edtUserName"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("会员卡号："), this));
    filters->addWidget(card, 1);
    filters->addSpacing(16);
    filters->addWidget(new QLabel(QStringLiteral("会员姓名："), this));
    filters->addWidget(name, 1);

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdMembers"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    // Rows are a fixed 22 px high and the row numbers are hidden.
    grid->verticalHeader()->setDefaultSectionSize(22);
    // sized to the rows in sight only: the list may hold every member on file
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setResizeContentsPrecision(0);
    // Content-sized columns still stay at least 64 px wide, and the last one takes the remaining
    // width.
    grid->horizontalHeader()->setMinimumSectionSize(64);
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    resize(900, 500);
    bindModel();
}
