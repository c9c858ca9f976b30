/*
 * Builds the stay-on-top product maintenance window as four stacked parts: a filter row, the
 * product table taking the spare height, a framed edit area of caption and field pairs, and a row
 * of action buttons. Every control is created through named with the name it carries. bindModel
 * runs last, once all of them exist.
 */
#include "sales/views/TFPro2View.h"

#include "sales/TFPro2.h"
#include "ui/widgets/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFPro2View::TFPro2View(TFPro2& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFPro2"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // filters
    auto* search = named<QLineEdit>(this, "edtSearchText");
    search->setMinimumWidth(140);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("查找："), this));
    filters->addWidget(search);
    filters->addWidget(named<QComboBox>(this, "cbSearchField"));
    filters->addWidget(named<QComboBox>(this, "cbSortFilter"));
    filters->addWidget(named<QComboBox>(this, "cbBrandFilter"));
    filters->addWidget(named<QCheckBox>(this, "chkIncludeNotForSale", QStringLiteral("包括暂不销售产品")));
    // The stretch pushes the three filter buttons to the right end of the row, away from the combo
    // boxes.
    filters->addStretch();
    // no default button: a scanner ends the code it types into 编码 with Enter
    filters->addWidget(named<QPushButton>(this, "BtnFind", QStringLiteral("查找")));
    filters->addWidget(named<QPushButton>(this, "BtnAll", QStringLiteral("全部")));
    filters->addWidget(named<QPushButton>(this, "BtnSpecialPrice", QStringLiteral("特价")));

    auto* grid = named<QTableView>(this, "grdProducts");
    // Whole single rows are selected, so the current row is always one product; the last column
    // takes the width left over and the others start at 88 pixels.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultSectionSize(88);

    // edit area
    auto* frame = new QGroupBox(QStringLiteral("产品信息"), this);
    auto* g = new QGridLayout(frame);
    // Each logical column takes two grid columns, a right-aligned caption at col*2 and its widget
    // at col*2+1, so logical column 2 lands in grid columns 4 and 5.
    const auto add = [frame, g](int row, int col, const char* caption, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, col * 2, Qt::AlignRight);
        g->addWidget(w, row, col * 2 + 1);
    };
    add(0, 0, "编码：", named<QLineEdit>(frame, "edtCode"));
    add(0, 1, "产品名：", named<QLineEdit>(frame, "edtName"));
    add(0, 2, "拼音首字母：", named<QLineEdit>(frame, "edtPinYin"));
    add(1, 0, "产品分类：", named<QComboBox>(frame, "cbSort"));
    add(1, 1, "产品品牌：", named<QComboBox>(frame, "cbBrand"));
    add(1, 2, "产品单位：", named<QComboBox>(frame, "cbUnit"));
    add(2, 0, "进货价：", named<QLineEdit>(frame, "edtPurchasePrice"));
    add(2, 1, "零售价：", named<QLineEdit>(frame, "edtRetailPrice"));
    add(2, 2, "批发价：", named<QLineEdit>(frame, "edtWholesalePrice"));
    add(3, 0, "产地：", named<QLineEdit>(frame, "edtOrigin"));
    // The remark field starts at grid column 3 and spans three columns (3 to 5), taking the places
    // of logical columns 1 and 2 in the row that holds only the origin pair.
    g->addWidget(new QLabel(QStringLiteral("备注："), frame), 3, 2, Qt::AlignRight);
    g->addWidget(named<QLineEdit>(frame, "edtRemark"), 3, 3, 1, 3);
    auto* flags = new QHBoxLayout;
    for (const auto& [name, caption] :
         {std::pair{"chkSpecialPrice", "是否特价："}, std::pair{"chkForSale", "是否销售："}}) {
        auto* box = named<QCheckBox>(frame, name, QString::fromUtf8(caption));
        // Right-to-left direction puts the caption before the box.
        box->setLayoutDirection(Qt::RightToLeft); // the caption before the box
        flags->addWidget(box);
    }
    flags->addStretch();
    // The check boxes start under the first field (grid column 1) and span to column 5.
    g->addLayout(flags, 4, 1, 1, 5);
    // Only the field columns stretch, so captions keep their width and extra space goes to the
    // inputs.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(named<QPushButton>(this, "btnExcel", QStringLiteral("导出Excel")));
    // The export button stays at the left; the stretch pushes the six edit buttons and close to
    // the right.
    buttons->addStretch();
    for (const auto& [name, caption] :
         {std::pair{"BtnAppend", "  添  加  "}, std::pair{"BtnModify", "  修  改   "},
          std::pair{"BtnPostAppend", "  确定添加"}, std::pair{"BtnCancelAppend", "  取消添加"},
          std::pair{"BtnPost", "  确定修改"}, std::pair{"BtnCancelModify", "  取消修改"}})
        buttons->addWidget(named<QPushButton>(this, name, QString::fromUtf8(caption)));
    buttons->addSpacing(24);
    buttons->addWidget(named<QPushButton>(this, "BtnClose", QStringLiteral("关闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    // Stretch factor 1 gives the product table all extra height; the edit frame and button rows
    // keep their size hint.
    layout->addWidget(grid, 1);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(980, 660);
    bindModel();
}
