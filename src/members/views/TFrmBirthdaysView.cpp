/*
 * Lays out the birthday list for a TFrmBirthdays: a query row with the days edit, a query button
 * and the count on the far right. A table takes all spare height, export and close buttons sit
 * below, and bindModel runs last.
 */
#include "members/views/TFrmBirthdaysView.h"

#include "members/TFrmBirthdays.h"
#include "ui/widgets/FormKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmBirthdaysView::TFrmBirthdaysView(TFrmBirthdays& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmBirthdays"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("今天起"), this));
    QLineEdit* days = FormKit::edit(this, "edtDays");
    // A narrow, right-aligned edit sized for a short day count.
    days->setMaximumWidth(60);
    days->setAlignment(Qt::AlignRight);
    top->addWidget(days);
    top->addWidget(new QLabel(QStringLiteral("天内过生日的会员"), this));
    top->addWidget(FormKit::button(this, "btnQuery", QStringLiteral("  查  询  ")));
    // The stretch pushes lbl_Count to the right edge of the query row.
    top->addStretch(1);
    top->addWidget(FormKit::value(this, "lbl_Count"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(FormKit::button(this, "btnExcel", QStringLiteral("导出Excel")));
    bottom->addWidget(FormKit::button(this, "BtnClose", QStringLiteral("    关  闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FormKit::grid(this, "grdBirthdays"), 1);
    layout->addLayout(bottom);
    resize(900, 520);
    bindModel();
}
