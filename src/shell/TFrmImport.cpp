/*
 * Drives the import screen. A chosen file becomes rows_, caption row first, and the mapping lists
 * are matched to those captions for the current kind. Each list's item index is the file column
 * plus one, with item 0 meaning none. Check and Import build a RowImport from rows_ and the lists.
 * Import checks again, refuses bad rows unless told to skip them, and runs with a progress window
 * the operator can cancel.
 */
#include "shell/TFrmImport.h"

#include "base/ShellTexts.h"
#include "screen/LoginState.h"
#include "shop/MemberImport.h"
#include "shop/ProductImport.h"
#include "xls/SheetFile.h"

#include <QFileInfo>
#include <QTimer>

namespace {
// Item 0 of every mapping list; columns() turns its index 0 into -1.
const QString kNoColumn = QStringLiteral("（不导入）");

// Numbers columns from one and shows at most the first 20 characters of the trimmed caption:
// column 2 with caption "Name " gives 第3列：Name, and a blank caption gives 第3列.
QString columnItem(int column, const QString& caption) {
    const QString shown = caption.trimmed().left(20);
    return shown.isEmpty() ? QStringLiteral("第%1列").arg(column + 1)
                           : QStringLiteral("第%1列：%2").arg(column + 1).arg(shown);
}
} // namespace

TFrmImport::TFrmImport(AppContext& ctx) : ScreenModel(QStringLiteral("TFrmImport"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("导入");
    // All kMappingRows label and list pairs are made up front. Changing any list clears the last
    // check, since it no longer matches the mapping.
    for (int i = 0; i < kMappingRows; ++i) {
        lbl_Map.push_back(std::make_unique<Field>(this, QStringLiteral("lbl_Map%1").arg(i)));
        cb_Map.push_back(std::make_unique<Field>(this, QStringLiteral("cb_Map%1").arg(i)));
        on(*cb_Map.back(), Event::Change, [this] { cb_MapChange(); });
    }
    // Each option list starts on item 0: members, nothing imported while a row is bad, and
    // existing keys skipped.
    cb_Kind.items = {QStringLiteral("会员"), QStringLiteral("产品")};
    cb_Kind.itemIndex = 0;
    cb_Kind.text = cb_Kind.items.at(0);
    cb_BadRows.items = {QStringLiteral("有错误的行时，什么都不导入"), QStringLiteral("只导入正确的行，跳过有错误的行")};
    cb_BadRows.itemIndex = 0;
    cb_BadRows.text = cb_BadRows.items.at(0);
    cb_Existing.items = {QStringLiteral("跳过，保留原有资料"), QStringLiteral("用文件中的资料更新")};
    cb_Existing.itemIndex = 0;
    cb_Existing.text = cb_Existing.items.at(0);
    edt_FileName.readOnly = true;
    grdPreview.model = &preview_;
    grdProblems.model = &problems_;
    on(cb_Kind, Event::Change, [this] { cb_KindChange(); });
    on(BtnBrowse, Event::Click, [this] { BtnBrowseClick(); });
    on(BtnCheck, Event::Click, [this] { BtnCheckClick(); });
    on(BtnImport, Event::Click, [this] { BtnImportClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    // Builds the mapping rows empty, so the kind's fields show before any file is chosen.
    showMapping({});
}

TFrmImport::~TFrmImport() = default;

QString TFrmImport::fileFilter() {
    return QStringLiteral("表格文件 (*.xls *.csv *.txt);;所有文件 (*)");
}

// Any index other than 1 counts as members.
ImportFields::Kind TFrmImport::kind() const {
    return cb_Kind.itemIndex == 1 ? ImportFields::Kind::Products : ImportFields::Kind::Members;
}

// One entry per field of the current kind. Subtracting one turns item 0 into -1 and item c+1 into
// column c.
QList<int> TFrmImport::columns() const {
    QList<int> columns;
    const int fields = static_cast<int>(ImportFields::of(kind()).size());
    for (int f = 0; f < fields; ++f)
        columns << cb_Map.at(static_cast<size_t>(f))->itemIndex - 1;
    return columns;
}

bool TFrmImport::mayImport() {
    if (ctx_.state.isAdministrator())
        return true;
    ctx_.ui.showMessage(ShellTexts::NotAdministrator);
    return false;
}

void TFrmImport::onShow() {
    clearFile();
    // only an administrator imports, however the screen was opened
    if (!mayImport()) {
        // The close is posted to run after onShow returns rather than happening inside it.
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
        return;
    }
    setFocus(BtnBrowse);
}

// Drops the file and everything taken from it. The mapping lists are rebuilt with only the none
// item and disabled, since rows_ is now empty.
void TFrmImport::clearFile() {
    rows_.clear();
    edt_FileName.clear();
    lbl_FileInfo.clear();
    lbl_Summary.clear();
    preview_.clear();
    problems_.clear();
    showMapping({});
}

void TFrmImport::showMapping(const QList<int>& columns) {
    const QList<ImportField>& fields = ImportFields::of(kind());
    QStringList items{kNoColumn};
    // Captions come from the first row. With no file, each list holds only the none item.
    const QStringList captions = rows_.isEmpty() ? QStringList() : rows_.first();
    for (int c = 0; c < captions.size(); ++c)
        items << columnItem(c, captions.at(c));
    for (int i = 0; i < kMappingRows; ++i) {
        Field& label = *lbl_Map.at(static_cast<size_t>(i));
        Field& list = *cb_Map.at(static_cast<size_t>(i));
        // Rows past the kind's field count are hidden and emptied. A field at or beyond
        // kMappingRows would get no row.
        const bool used = i < fields.size();
        label.visible = list.visible = used;
        // A required field's caption gets an asterisk before the colon.
        label.text = used ? fields.at(i).caption + (fields.at(i).required ? QStringLiteral("*：")
                                                                           : QStringLiteral("："))
                          : QString();
        list.items = used ? items : QStringList();
        // A missing entry in columns gives -1 and so item 0. An unused row gets index -1, which
        // leaves its text empty.
        list.itemIndex = used ? columns.value(i, -1) + 1 : -1;
        list.text = list.itemIndex >= 0 ? list.items.value(list.itemIndex) : QString();
        // The lists can be changed only while a file is loaded.
        list.enabled = !rows_.isEmpty();
    }
    lbl_Existing.text = kind() == ImportFields::Kind::Members ? QStringLiteral("卡号已存在时：")
                                                             : QStringLiteral("编码已存在时：");
}

void TFrmImport::cb_KindChange() {
    // Switching kind matches the caption row again for the new kind, which drops any hand-made
    // choices. The last check is cleared because it was for the other kind.
    showMapping(rows_.isEmpty() ? QList<int>() : ImportFields::match(kind(), rows_.first()));
    lbl_Summary.clear();
    problems_.clear();
}

void TFrmImport::cb_MapChange() {
    lbl_Summary.clear();
    problems_.clear();
}

void TFrmImport::BtnBrowseClick() {
    const QString path = ctx_.ui.chooseOpenFile(QStringLiteral("选择要导入的文件"), fileFilter());
    if (!path.isEmpty())
        openFile(path);
}

void TFrmImport::openFile(const QString& path) {
    if (!mayImport())
        return;
    clearFile();
    SheetFile sheet = SheetFile::read(path);
    if (!sheet.error.isEmpty()) {
        ctx_.ui.showMessage(sheet.error);
        return;
    }
    rows_ = std::move(sheet.rows);
    edt_FileName.text = path;
    // The caption row is counted out: a file of 11 rows reports 10 data rows.
    lbl_FileInfo.text = QStringLiteral("%1，%2行数据（不算标题行）").arg(sheet.format).arg(rows_.size() - 1);
    // Rows may differ in length. The preview gets as many columns as the widest row, and columns
    // past the first row's end show a blank caption.
    int width = 0;
    for (const QStringList& row : rows_)
        width = std::max(width, static_cast<int>(row.size()));
    QStringList captions;
    for (int c = 0; c < width; ++c)
        captions << columnItem(c, rows_.first().value(c));
    preview_.setRows(captions, rows_.mid(1, kPreviewRows), 2); // row 1 is the caption row
    showMapping(ImportFields::match(kind(), rows_.first()));
    setFocus(BtnCheck);
}

// Needs a loaded file and a column for every field the import reports as missing. Only the first
// missing field is named in the message.
bool TFrmImport::readyToCheck() {
    if (rows_.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先选择要导入的文件！"));
        setFocus(BtnBrowse);
        return false;
    }
    const std::unique_ptr<RowImport> import = makeImport();
    const QStringList missing = import->missingFields();
    if (!missing.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请为“%1”选择文件中的一列！").arg(missing.first()));
        return false;
    }
    return true;
}

// A new import is built from rows_ and the lists on each call, so it reflects the mapping as it
// stands at that moment.
std::unique_ptr<RowImport> TFrmImport::makeImport() const {
    if (kind() == ImportFields::Kind::Products)
        return std::make_unique<ProductImport>(ctx_.db, rows_, columns());
    // the balances it brings are recorded as come from this file, by this operator
    return std::make_unique<MemberImport>(ctx_.db, rows_, columns(),
                                          OpeningBalances::Origin{QFileInfo(edt_FileName.text).fileName(),
                                                                  ctx_.state.MyAdminName.trimmed(),
                                                                  ctx_.state.MyAdminID.toLongLong()});
}

ImportOptions TFrmImport::options() const {
    ImportOptions o;
    o.onlyGoodRows = cb_BadRows.itemIndex == 1;
    o.updateExisting = cb_Existing.itemIndex == 1;
    return o;
}

// For example, 100 rows with 3 bad and 5 existing card numbers read
// 共100行：正确97行，有错误3行；正确的行中卡号已存在的5行.
void TFrmImport::showCheck(const ImportCheck& check) {
    QList<QStringList> problems;
    for (const ImportProblem& p : check.problems)
        problems << QStringList{QString::number(p.row), p.column, p.reason};
    problems_.setRows({QStringLiteral("行号"), QStringLiteral("列"), QStringLiteral("原因")}, problems);
    const QString key = kind() == ImportFields::Kind::Members ? QStringLiteral("卡号") : QStringLiteral("编码");
    lbl_Summary.text = QStringLiteral("共%1行：正确%2行，有错误%3行；正确的行中%4已存在的%5行。")
                           .arg(check.rows)
                           .arg(check.rows - check.badRows)
                           .arg(check.badRows)
                           .arg(key)
                           .arg(check.existing);
}

void TFrmImport::BtnCheckClick() {
    if (!mayImport() || !readyToCheck())
        return;
    showCheck(makeImport()->check(options()));
}

void TFrmImport::BtnImportClick() {
    if (!mayImport() || !readyToCheck())
        return;
    const std::unique_ptr<RowImport> import = makeImport();
    const ImportOptions chosen = options();
    // Checked again right before running, with the current mapping and options. The grid then
    // shows the check this run is based on.
    const ImportCheck check = import->check(chosen);
    showCheck(check);
    // With bad rows under the all-or-nothing option, it stops before run. If run refuses anyway,
    // that case is handled as RefusedBadRows below.
    if (check.badRows > 0 && !chosen.onlyGoodRows) {
        ctx_.ui.showMessage(QStringLiteral("有%1行数据有错误，没有导入任何数据。\n请改正下面列出的错误，"
                                           "或选择“只导入正确的行”。")
                                .arg(check.badRows));
        return;
    }
    // Progress starts from the number of good rows. The callback then overwrites done and total
    // with what run reports.
    progressDone = 0;
    progressTotal = check.rows - check.badRows;
    cancelled = false;
    // The lambda bounds the progress window's life: EndProgress's destructor closes it whether run
    // returns or throws.
    const ImportOutcome outcome = [&] {
        ctx_.ui.beginProgress(QStringLiteral("正在导入……"), progressTotal);
        struct EndProgress {
            UiPort& ui;
            ~EndProgress() { ui.endProgress(); } // a failed import closes its progress window too
        } end{ctx_.ui};
        return import->run(chosen, [this](int done, int total) {
            progressDone = done;
            progressTotal = total;
            // setProgress returning false marks the import as cancelled. From then on the callback
            // hands false back to run.
            cancelled = !ctx_.ui.setProgress(done);
            return !cancelled;
        });
    }();
    // Shows the check the run finished with, which may differ from the one shown just before it.
    showCheck(outcome.check);
    switch (outcome.status) {
    case ImportOutcome::Status::RefusedBadRows:
        ctx_.ui.showMessage(QStringLiteral("有%1行数据有错误，没有导入任何数据。").arg(outcome.check.badRows));
        break;
    case ImportOutcome::Status::Cancelled:
        ctx_.ui.showMessage(QStringLiteral("导入已取消，没有导入任何数据。"));
        break;
    case ImportOutcome::Status::Imported:
        ctx_.ui.showMessage(QStringLiteral("导入成功：新增%1条，更新%2条，跳过已存在的%3条，跳过有错误的%4行。")
                                .arg(outcome.added)
                                .arg(outcome.updated)
                                .arg(outcome.skipped)
                                .arg(outcome.check.badRows));
        break;
    }
}

void TFrmImport::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}
