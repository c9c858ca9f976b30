/*
 * Lays out the redemption screen for a TCashForm: an entry group and a member group side by side,
 * a records table below, and export and close buttons at the bottom. Only two links to the model
 * are made here: the column fitting on the grid model's reset, and the Enter hook on the cash
 * field. bindModel runs last, once every widget exists.
 */
#include "members/views/TCashFormView.h"

#include "members/TCashForm.h"
#include "screen/SqlGridModel.h"
#include "ui/FocusHook.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TCashFormView::TCashFormView(TCashForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TCashForm"));

    // redemption
    auto* entry = new QGroupBox(QStringLiteral("   兑分   "), this);
    auto* e = new QGridLayout(entry);
    e->addWidget(new QLabel(QStringLiteral("卡号："), entry), 0, 0, Qt::AlignRight);
    e->addWidget(named<QLineEdit>(entry, "edtCardNo"), 0, 1);
    e->addWidget(FormKit::button(entry, "BtnMember", QStringLiteral(" 会  员 ")), 0, 2);
    // Each entry gives an object name and a UTF-8 caption. The loop places them at grid rows 1 to
    // 5, below the card number row, with the edit spanning columns 1 and 2.
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {{"edtItem", "物品："},
                {"edtValue", "价值："},
                {"edtPoints", "所兑积分："},
                {"edtCash", "加现金："},
                {"edtRemark", "备注："}};
    int r = 1;
    QLineEdit* cash = nullptr;
    for (const auto& row : rows) {
        auto* edit = named<QLineEdit>(entry, row.name);
        // Matches by text, not by literal address; the edit is kept for the Enter hook below.
        if (QLatin1String(row.name) == QLatin1String("edtCash"))
            cash = edit;
        e->addWidget(new QLabel(QString::fromUtf8(row.caption), entry), r, 0, Qt::AlignRight);
        e->addWidget(edit, r++, 1, 1, 2);
    }
    auto* ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(FormKit::button(entry, "BtnOk", QStringLiteral(" 确 定 ")));
    // After five rows r is 6, so the OK button takes row 6 across all three columns and the empty
    // row 7 takes any spare height.
    e->addLayout(ok, r, 0, 1, 3);
    e->setRowStretch(r + 1, 1);
    e->setColumnStretch(1, 1);

    // member display
    auto* member = new QGroupBox(QStringLiteral("   用户信息   "), this);
    auto* m = new QGridLayout(member);
    const struct {
        const char* name;
        const char* caption; // nullptr: the caption is a field of its own
        const char* captionField;
    } shown[] = {{"lbl_CardNo", "卡号：", nullptr},
                 {"lbl_Name", "姓名：", nullptr},
                 {"lbl_Gender", "性别：", nullptr},
                 {"lbl_JiFen", "积分：", nullptr},
                 {"lbl_SalePrice", "金额：", nullptr},
                 {"lbl_Birthday", "出生日期：", nullptr},
                 {"lblLikeColor", nullptr, "lblLikeColorCaption"},
                 {"lblYaoWei", nullptr, "lblYaoWeiCaption"},
                 {"lblSize", nullptr, "lblSizeCaption"},
                 {"lbl_Tel", "电话：", nullptr},
                 {"lbl_Job", "职业：", nullptr},
                 {"lbl_Education", "文化程度：", nullptr},
                 {"lbl_Mobi", "手机：", nullptr},
                 {"lbl_Address", "地址：", nullptr}};
    int i = 0;
    for (const auto& f : shown) {
        // Two fields per grid row: i = 1 lands at row 0, columns 2 and 3, and i = 6 at row 3,
        // columns 0 and 1. The 14 entries fill rows 0 to 6.
        const int row = i / 2;
        const int col = (i % 2) * 2;
        QLabel* label = f.caption ? new QLabel(QString::fromUtf8(f.caption), member)
                                  : named<QLabel>(member, f.captionField);
        m->addWidget(label, row, col, Qt::AlignRight);
        m->addWidget(named<QLineEdit>(member, f.name), row, col + 1);
        ++i;
    }
    m->setColumnStretch(1, 1);
    m->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(entry, 2);
    top->addWidget(member, 3);

    // redemptions
    auto* records = new QGroupBox(QStringLiteral("   兑分记录   "), this);
    auto* g = new QVBoxLayout(records);
    auto* grid = named<QTableView>(records, "grdRedemptions");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(true);
    // columns as wide as their contents, with some air, once the rows have been read
    const auto fitColumns = [grid] {
        grid->resizeColumnsToContents();
        for (int c = 0; grid->model() && c + 1 < grid->model()->columnCount(); ++c) // the last one stretches
            grid->setColumnWidth(c, std::max(72, grid->columnWidth(c) + 16));
    };
    // The connection is queued, so the fitting runs from the event loop after the reset signal has
    // returned. Using grid as the context object ends the connection when the table is destroyed.
    connect(&model.gridModel(), &QAbstractItemModel::modelReset, grid, fitColumns, Qt::QueuedConnection);
    g->addWidget(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(FormKit::button(this, "btnExcel", QStringLiteral("导出Excel")));
    bottom->addWidget(FormKit::button(this, "BtnClose", QStringLiteral("关闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(records, 1);
    layout->addLayout(bottom);
    resize(960, 640);

    // edtCashEnter runs only while the model's edtCash is enabled at the moment the passed
    // function executes. The model is captured by reference, so it must outlive this view.
    FocusHook::onEnter(cash, [&model] {
        model.run([&model] {
            if (model.edtCash.enabled)
                model.edtCashEnter();
        });
    });
    bindModel();
}
