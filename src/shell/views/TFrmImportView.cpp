/*
 * Builds the import screen's widgets from top to bottom: the file group with the import kind, the
 * chosen file name and its information, a preview grid, a grid of column-mapping pairs, the
 * bad-row and existing-record choices with the check, import and close buttons, and a result group
 * with a summary and a problem grid. Three local helpers give every grid, button and combo box the
 * same settings. bindModel is called last, once every named widget exists.
 */
#include "shell/views/TFrmImportView.h"

#include "shell/TFrmImport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Row-wise single selection, alternating row colours, the last column stretched and rows 22 pixels
// high, for both the preview and the problem grid.
QTableView* importGrid(QWidget* parent, const char* name) {
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setDefaultSectionSize(22);
    return view;
}

QPushButton* importButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so focusing a button does not make it the default.
    b->setAutoDefault(false);
    return b;
}

// Sized to fit at least ten characters rather than its longest item.
QComboBox* importCombo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(10);
    return c;
}
} // namespace

TFrmImportView::TFrmImportView(TFrmImport& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmImport"));

    auto* file = new QGroupBox(QStringLiteral("  文  件  "), this);
    auto* top = new QGridLayout(file);
    auto* kind = importCombo(file, QStringLiteral("cb_Kind"));
    kind->setMinimumContentsLength(4);
    auto* name = new QLineEdit(file);
    name->setObjectName(QStringLiteral("edt_FileName"));
    // Painted in the window colour and unable to take focus, so it reads as shown text; the file
    // is chosen through BtnBrowse.
    QPalette shownOnly = name->palette();
    shownOnly.setColor(QPalette::Base, shownOnly.color(QPalette::Window));
    name->setPalette(shownOnly);
    name->setFocusPolicy(Qt::NoFocus);
    auto* info = new QLabel(file);
    info->setObjectName(QStringLiteral("lbl_FileInfo"));
    top->addWidget(new QLabel(QStringLiteral("导入："), file), 0, 0);
    top->addWidget(kind, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("  文件："), file), 0, 2);
    top->addWidget(name, 0, 3);
    top->addWidget(importButton(file, "BtnBrowse", QStringLiteral(" 选择文件(&O)… ")), 0, 4);
    top->addWidget(info, 1, 3, 1, 2);
    top->setColumnStretch(3, 1);

    // The title states how many rows the preview holds, from TFrmImport::kPreviewRows.
    auto* preview = new QGroupBox(QStringLiteral("  文件的前%1行  ").arg(TFrmImport::kPreviewRows), this);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(importGrid(preview, "grdPreview"));

    auto* mapping = new QGroupBox(QStringLiteral("  各项资料取自文件的哪一列（带*的必须选）  "), this);
    auto* map = new QGridLayout(mapping);
    // Four label and combo pairs per grid row: pair i goes to row i / 4, label in column (i % 4) *
    // 2 and combo beside it; e.g. i = 5 lands in row 1, columns 2 and 3.
    constexpr int perLine = 4;
    for (int i = 0; i < TFrmImport::kMappingRows; ++i) {
        auto* label = new QLabel(mapping);
        label->setObjectName(QStringLiteral("lbl_Map%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* list = importCombo(mapping, QStringLiteral("cb_Map%1").arg(i));
        // The buddy lets a mnemonic in the label's text move focus to its combo.
        label->setBuddy(list);
        map->addWidget(label, i / perLine, (i % perLine) * 2);
        map->addWidget(list, i / perLine, (i % perLine) * 2 + 1);
    }
    // Only the combo columns stretch, so labels keep their natural width.
    for (int c = 0; c < perLine; ++c)
        map->setColumnStretch(c * 2 + 1, 1);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("有错误的行："), this));
    options->addWidget(importCombo(this, QStringLiteral("cb_BadRows")));
    // Looked up again by name to change the policy: these two boxes size to their full contents
    // rather than the helper's ten characters.
    findChild<QComboBox*>(QStringLiteral("cb_BadRows"))->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* existing = new QLabel(this);
    existing->setObjectName(QStringLiteral("lbl_Existing"));
    options->addSpacing(16);
    options->addWidget(existing);
    options->addWidget(importCombo(this, QStringLiteral("cb_Existing")));
    findChild<QComboBox*>(QStringLiteral("cb_Existing"))->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    options->addStretch();
    options->addWidget(importButton(this, "BtnCheck", QStringLiteral("  检  查(&K)  ")));
    options->addWidget(importButton(this, "BtnImport", QStringLiteral("  导  入(&I)  ")));
    options->addWidget(importButton(this, "BtnClose", QStringLiteral("  关  闭(&C)  ")));

    auto* result = new QGroupBox(QStringLiteral("  检查结果  "), this);
    auto* resultLayout = new QVBoxLayout(result);
    auto* summary = new QLabel(result);
    summary->setObjectName(QStringLiteral("lbl_Summary"));
    summary->setWordWrap(true);
    resultLayout->addWidget(summary);
    QTableView* problems = importGrid(result, "grdProblems");
    problems->verticalHeader()->setVisible(false); // the row numbers are the file's, in 行号
    resultLayout->addWidget(problems);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file);
    // The preview and result groups share the spare height 3 to 2; the other rows keep their
    // natural height.
    layout->addWidget(preview, 3);
    layout->addWidget(mapping);
    layout->addLayout(options);
    layout->addWidget(result, 2);
    resize(980, 760);
    bindModel();
}
