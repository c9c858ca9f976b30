#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "screen/TextTableModel.h"
#include "shop/ImportFields.h"
#include "shop/ImportReport.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class RowImport;

// "导入": members or products from a .xls workbook or a CSV file, for administrators. The screen
// shows the file's first rows and, for each field, the column it is taken from (matched by the
// caption row, changeable); "检查" lists every bad row with its row number, column and reason;
// "导入" writes in one transaction, nothing at all while a row is bad unless the operator chose
// to leave bad rows out, and skips or updates a card number or code that is already there.
class TFrmImport : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmImport(AppContext& ctx);
    ~TFrmImport() override;

    static constexpr int kMappingRows = 20; // the most fields a kind has
    static constexpr int kPreviewRows = 20;

    Field cb_Kind{this, "cb_Kind"}; // 会员 | 产品
    Field edt_FileName{this, "edt_FileName"};
    Field BtnBrowse{this, "BtnBrowse"};
    Field lbl_FileInfo{this, "lbl_FileInfo"};
    Grid grdPreview{this, "grdPreview"};
    // field i of the kind: its caption, and the file column it is taken from (item 0: none)
    std::vector<std::unique_ptr<Field>> lbl_Map, cb_Map;
    Field cb_BadRows{this, "cb_BadRows"};     // 0: nothing while a row is bad, 1: the good rows only
    Field lbl_Existing{this, "lbl_Existing"};
    Field cb_Existing{this, "cb_Existing"};   // 0: skip, 1: update
    Field BtnCheck{this, "BtnCheck"};
    Field BtnImport{this, "BtnImport"};
    Field BtnClose{this, "BtnClose"};
    Field lbl_Summary{this, "lbl_Summary"};
    Grid grdProblems{this, "grdProblems"};

    // The import in progress: rows written of all, and whether the operator cancelled it.
    int progressDone = 0;
    int progressTotal = 0;
    bool cancelled = false;

    ImportFields::Kind kind() const;
    // The file's column for each field of the kind, -1 for none, as the lists show it.
    QList<int> columns() const;

    void cb_KindChange();
    void BtnBrowseClick();
    // Reads the file and shows it; what cannot be read is said in a message and leaves no file.
    void openFile(const QString& path);
    void cb_MapChange();
    void BtnCheckClick();
    void BtnImportClick();
    void BtnCloseClick();

    static QString fileFilter();

protected:
    void onShow() override;

private:
    bool mayImport();
    bool readyToCheck();
    std::unique_ptr<RowImport> makeImport() const;
    ImportOptions options() const;
    void showMapping(const QList<int>& columns);
    void showCheck(const ImportCheck& check);
    void clearFile();

    AppContext& ctx_;
    QList<QStringList> rows_; // the file's rows, its caption row first
    TextTableModel preview_;
    TextTableModel problems_;
};
