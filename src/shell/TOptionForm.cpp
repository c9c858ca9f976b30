/*
 * Backs the 设置 screen. The constructor limits the entry fields and ties each button, box and tab
 * change to its handler. OptoinFormOnShow fills the basic, receipt, drawer and backup fields from
 * the login state, the stored settings row and the till's settings file, then loads the six list
 * grids. Each grid tab has a navigator made once and a list model made on the first load; the
 * navigator only points at that model, so it is detached before the model is dropped. The basic
 * and receipt saves check for an administrator, validate, then write the database, the login state
 * and the settings file in that order; the backup save writes only the settings file.
 */
#include "shell/TOptionForm.h"

#include "base/PrivateFiles.h"
#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "screen/EditableListModel.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "shell/BackupSettings.h"
#include "shell/MasterListEditors.h"
#include "shop/SettingsStore.h"
#include "shop/TillSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <QTimer>

TOptionForm::TOptionForm(AppContext& ctx) : ScreenModel(QStringLiteral("TOptionForm"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("设置");
    tabSettings.itemIndex = TabPrint; // the receipt tab the first time, then the tab last shown
    // The arrays have a slot for each tab up to TabPrint, but only the six grid tabs get a
    // navigator; TabBasic and TabPrint stay empty, which is why the loops over navigators_ test
    // each slot.
    navigators_[TabAdmin] = std::make_unique<GridNavigator>(*this, gridAdmin);
    navigators_[TabDaoGou] = std::make_unique<GridNavigator>(*this, gridDaoGou);
    navigators_[TabStore] = std::make_unique<GridNavigator>(*this, gridStore);
    navigators_[TabBrand] = std::make_unique<GridNavigator>(*this, gridBrand);
    navigators_[TabProSort] = std::make_unique<GridNavigator>(*this, gridProSort);
    navigators_[TabZhekou] = std::make_unique<GridNavigator>(*this, gridZhekou);

    edtCashSeting.maxLength = 5;
    edtJifenSeting.maxLength = 5;
    // One character from 0 to 2, starting at 2, the same range btnSaveBasicClick checks before
    // saving the decimal places.
    edtFloatNum.maxLength = 1;
    edtFloatNum.text = QStringLiteral("2");
    edtFloatNum.acceptKey = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('2'); };
    // Up to three digits, so at most 999 copies; edt_PrintCountChange turns an empty or zero count
    // back into 1.
    edt_PrintCount.maxLength = 3;
    edt_PrintCount.text = QStringLiteral("1");
    edt_PrintCount.acceptKey = KeyFilter::digits();
    biaoti.maxLength = 30;
    for (Field* f : {&piaowei1, &piaowei2, &piaowei3, &piaowei4, &piaowei5})
        f->maxLength = 60;

    on(tabSettings, Event::Change, [this] { tabSettingsChange(); });
    on(chkScan, Event::Click, [this] { chkScanClick(); });
    on(chkAutoPrint, Event::Click, [this] { chkAutoPrintClick(); });
    on(edt_PrintCount, Event::Change, [this] { edt_PrintCountChange(); });
    on(btnSaveBasic, Event::Click, [this] { btnSaveBasicClick(); });
    on(btnSavePrint, Event::Click, [this] { btnSavePrintClick(); });

    edtBackupTime.maxLength = 5;
    // Five characters of digits and colons fit a time such as 22:30; whether it really is a time
    // is only checked on save.
    edtBackupTime.acceptKey = [](QChar c) { return c.isDigit() || c == QLatin1Char(':'); };
    // Changed only through btnBackupFolderClick, so the folder text comes from the folder chooser
    // or from the settings file.
    edtBackupFolder.readOnly = true;
    edtBackupKeep.maxLength = 3;
    edtBackupKeep.acceptKey = KeyFilter::digits();
    // All three backup choices share one handler, which enables the time box only for the daily
    // choice.
    for (Field* f : {&rbBackupOff, &rbBackupOnExit, &rbBackupDaily})
        on(*f, Event::Click, [this] { rbBackupClick(); });
    on(btnBackupFolder, Event::Click, [this] { btnBackupFolderClick(); });
    on(btnSaveBackup, Event::Click, [this] { btnSaveBackupClick(); });
}

TOptionForm::~TOptionForm() = default;

GridNavigator& TOptionForm::navigator(Tab tab) {
    return *navigators_[tab];
}

EditableListModel* TOptionForm::listModel(Tab tab) {
    // Null for a tab whose model loadGrids has not made yet, for TabBasic and TabPrint, and after
    // a refusal on show has dropped the models.
    return models_[tab].get();
}

QString TOptionForm::refusal() const {
    // Each list model's write check calls this too, so a grid edit is judged by whoever is logged
    // in at the moment it is written, not when the screen opened.
    return ctx_.state.isAdministrator() ? QString() : ShellTexts::NotAdministrator;
}

bool TOptionForm::mayChangeSettings() {
    const QString text = refusal();
    if (text.isEmpty())
        return true;
    ctx_.ui.showMessage(text);
    return false;
}

void TOptionForm::OptoinFormOnShow() {
    // Only an administrator sees or changes the settings, however the screen was opened: anyone
    // else gets the refusal, no list is loaded, and the screen closes once it is up.
    if (!mayChangeSettings()) {
        // Each slot up to TabPrint is cleared, the navigator's model first, so no navigator is
        // left pointing at a model being destroyed.
        for (int tab = 0; tab <= TabPrint; ++tab) {
            if (navigators_[tab])
                navigators_[tab]->setModel(nullptr);
            models_[tab].reset();
        }
        // Deferred to the event loop, so the close happens after this show call has returned
        // rather than inside it.
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
        return;
    }
    const LoginState& s = ctx_.state;
    edtCashSeting.text = QString::number(s.CashSeting);
    edtJifenSeting.text = QString::number(s.JifenSeting);
    // A stored 1 checks the "may change" button of each pair; any other value checks the fixed
    // one, so one of the two is always checked.
    rbJifenModi.checked = s.JifenModiYesOrNo == 1;
    rbJifenFixed.checked = !rbJifenModi.checked;
    rbJinEModi.checked = s.JinEModiYesOrNo == 1;
    rbJinEFixed.checked = !rbJinEModi.checked;
    chkAutoPrint.checked = s.PrintYesOrNo == 1;
    lblPrintCount.visible = chkAutoPrint.checked;
    edt_PrintCount.visible = chkAutoPrint.checked;
    // 1 means 58 mm and anything else 80 mm, matching btnSavePrintClick, which writes 1 or 2.
    rb58mm.checked = s.PrintBig == 1;
    rb80mm.checked = !rb58mm.checked;
    // Only "1" ticks scanning here; a stored sales mode of 2 or 3 ticks it again through
    // selectMode below.
    chkScan.checked = s.SaoMaYes == QLatin1String("1");
    chkContinuousScan.checked = s.LianXuSaoMa;
    biaoti.text = s.Biaoti;
    piaowei1.text = s.piaowei1;
    piaowei2.text = s.piaowei2;
    piaowei3.text = s.piaowei3;
    piaowei4.text = s.piaowei4;
    piaowei5.text = s.piaowei5;
    const DrawerSettings drawer = TillSettings(ctx_.db.config().settingsFile).drawer();
    chkDrawer.checked = drawer.enabled;
    // A pin other than 2 or 5 leaves both buttons clear, and a save then writes pin 2, since only
    // a checked pin 5 gives 5.
    rbDrawerPin2.checked = drawer.pin == 2;
    rbDrawerPin5.checked = drawer.pin == 5;
    edtDrawerOnMs.text = QString::number(drawer.onMs);
    edtDrawerOffMs.text = QString::number(drawer.offMs);
    edtFloatNum.text = QString::number(s.priceDecimals()); // the login state holds it negated

    // Skipped when the store has no row, leaving the fields as set above. The card password box
    // changes only for "1" or "0"; the print count comes from the store only when printing after
    // payment is on, otherwise the edit keeps its earlier text.
    if (const std::optional<SettingsStore::Stored> stored = SettingsStore(ctx_.db).stored()) {
        if (stored->cardPasswords == QLatin1String("1"))
            chk_EnabledCardPwd.checked = true;
        else if (stored->cardPasswords == QLatin1String("0"))
            chk_EnabledCardPwd.checked = false;
        if (s.PrintYesOrNo == 1)
            edt_PrintCount.text = stored->printCount;
        selectMode(stored->salesMode);
    }
    grpFunction.visible = chkScan.checked;
    // Normalises the count just taken from the store, so an empty or "0" value shows as 1.
    edt_PrintCountChange();
    loadBackupSettings();
    loadGrids();
    // tabSettingsChange runs only on a change of tab, so when the screen is shown with the basic
    // tab already selected its mode has to be read here.
    if (tabSettings.itemIndex == TabBasic)
        tabBasicShow();
}

// Ignores anything but "1", "2" or "3"; for those it ticks scanning, shows the function group and
// checks only the matching button, e.g. "2" checks rbTwoFunc and clears the other two.
void TOptionForm::selectMode(const QString& mode) {
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        return;
    chkScan.checked = true;
    grpFunction.visible = true;
    rbSingle.checked = mode == QLatin1String("1");
    rbTwoFunc.checked = mode == QLatin1String("2");
    rbOtherFunc.checked = mode == QLatin1String("3");
}

void TOptionForm::loadGrids() {
    using L = MasterListEditors::List;
    // A tab's model is made on the first load and kept, so a later load only reloads it and hands
    // the same model to the navigator again.
    const auto load = [this](Tab tab, L list) {
        if (!models_[tab]) {
            models_[tab] = MasterListEditors::make(ctx_.db, list);
            models_[tab]->setWriteCheck([this] { return refusal(); });
        }
        models_[tab]->reload();
        navigator(tab).setModel(models_[tab].get());
    };
    load(TabDaoGou, L::Guides);
    load(TabStore, L::Stores);
    load(TabBrand, L::Brands);
    load(TabProSort, L::Categories);
    load(TabZhekou, L::Discounts);
    load(TabAdmin, L::Operators);
}

void TOptionForm::tabSettingsChange() {
    if (tabSettings.itemIndex == TabBasic)
        tabBasicShow();
}

// Reads the sales mode from the database each time, so an unsaved scan choice is replaced: "0"
// clears and hides it, "1" and "2" go through selectMode, and any other value, "3" included,
// leaves the boxes as they are.
void TOptionForm::tabBasicShow() {
    const QString mode = SettingsStore(ctx_.db).salesMode();
    if (mode == QLatin1String("0")) {
        grpFunction.visible = false;
        chkScan.checked = false;
    } else if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        selectMode(mode);
    }
}

// Ticking starts again from the single function; unticking only hides the group, and
// btnSaveBasicClick then saves mode 0 whatever the buttons show.
void TOptionForm::chkScanClick() {
    grpFunction.visible = chkScan.checked;
    if (chkScan.checked) {
        rbSingle.checked = true;
        rbTwoFunc.checked = false;
        rbOtherFunc.checked = false;
    }
}

void TOptionForm::chkAutoPrintClick() {
    lblPrintCount.visible = chkAutoPrint.checked;
    edt_PrintCount.visible = chkAutoPrint.checked;
}

// Puts back 1 for an empty text, one IsDigitsText rejects, or a value of 0, so a count read after
// this is at least 1; e.g. "0" becomes "1" and "3" stays.
void TOptionForm::edt_PrintCountChange() {
    const QString t = edt_PrintCount.text.trimmed();
    if (t.isEmpty() || !IsDigitsText(t) || t.toInt() <= 0)
        edt_PrintCount.text = QStringLiteral("1");
}

void TOptionForm::btnSaveBasicClick() {
    if (!mayChangeSettings())
        return;
    const QString cash = edtCashSeting.text.trimmed();
    const QString points = edtJifenSeting.text.trimmed();
    const QString decimals = edtFloatNum.text.trimmed();
    const auto refuse = [this](const char* message, const Field& focus) {
        ctx_.ui.showMessage(QString::fromUtf8(message));
        setFocus(focus, true);
    };
    // Each field gets the numeric check before the integer check, so the general message is the
    // one shown when both would fail.
    if (!IsNumericText(cash))
        return refuse("兑分设置只能是数字", edtCashSeting);
    if (!IsNumericText(points))
        return refuse("积分设置只能是数字", edtJifenSeting);
    // an empty value or one with a full stop would otherwise reach the statement and fail there
    if (cash.isEmpty() || !IsDigitsText(cash))
        return refuse("兑分设置只能是整数，不能为空", edtCashSeting);
    if (points.isEmpty() || !IsDigitsText(points))
        return refuse("积分设置只能是整数，不能为空", edtJifenSeting);
    // Exactly one character from 0 to 2; e.g. "3" or "12" is refused with focus back on the box.
    if (decimals.size() != 1 || decimals.at(0) < QLatin1Char('0') || decimals.at(0) > QLatin1Char('2'))
        return refuse("保留小数位只能是0、1或2", edtFloatNum);

    // Mode "0" when scanning is off; otherwise the checked button decides, rbOtherFunc before
    // rbTwoFunc, with "1" when neither of those is checked.
    QString mode = QStringLiteral("0");
    if (chkScan.checked)
        mode = rbOtherFunc.checked ? QStringLiteral("3")
               : rbTwoFunc.checked ? QStringLiteral("2")
                                   : QStringLiteral("1");
    const int cardPassword = chk_EnabledCardPwd.checked ? 1 : 0;
    const int jifenModi = rbJifenModi.checked ? 1 : 0;
    const int jineModi = rbJinEModi.checked ? 1 : 0;

    // The database is written before the login state and the settings file, so if the settings
    // file cannot be written the other settings are already saved and in use, and only continuous
    // scanning keeps its old value.
    SettingsStore(ctx_.db).saveBasic(
        {cash.toInt(), points.toInt(), jifenModi, jineModi, decimals.toInt(), mode, cardPassword});

    LoginState& s = ctx_.state;
    s.CashSeting = cash.toInt();
    s.JifenSeting = points.toInt();
    s.JifenModiYesOrNo = jifenModi;
    s.JinEModiYesOrNo = jineModi;
    s.SaoMaYes = mode;
    s.FEnabledCard = cardPassword;
    // Kept negated, e.g. 2 decimal places is stored as -2, the form priceDecimals reads back on
    // the next show.
    s.FFloatNum = -decimals.toInt();
    if (!TillSettings(ctx_.db.config().settingsFile).setContinuousScan(chkContinuousScan.checked)) {
        ctx_.ui.showMessage(QStringLiteral("连续扫码设置无法写入设置文件 ") + ctx_.db.config().settingsFile +
                            QStringLiteral("!"));
        return;
    }
    s.LianXuSaoMa = chkContinuousScan.checked;
    ctx_.ui.showMessage(QStringLiteral("设置成功!"));
}

void TOptionForm::btnSavePrintClick() {
    if (!mayChangeSettings())
        return;
    // Normalised first so the count saved is at least 1 even if the edit was left empty.
    edt_PrintCountChange();
    const int printYes = chkAutoPrint.checked ? 1 : 0;
    const int printBig = rb58mm.checked ? 1 : 2;
    const int count = edt_PrintCount.text.trimmed().toInt();
    DrawerSettings drawer;
    drawer.enabled = chkDrawer.checked;
    drawer.pin = rbDrawerPin5.checked ? 5 : 2;
    // Both times are parsed and checked before anything is written; the first one that is not an
    // integer in the DrawerSettings range stops the save with focus on its box, so a bad time
    // leaves every receipt setting unsaved.
    for (auto [field, ms] : {std::pair{&edtDrawerOnMs, &drawer.onMs}, std::pair{&edtDrawerOffMs, &drawer.offMs}}) {
        bool ok = false;
        *ms = field->text.trimmed().toInt(&ok);
        if (!ok || !DrawerSettings::validMs(*ms)) {
            ctx_.ui.showMessage(QStringLiteral("钱箱脉冲和间隔时间必须是%1到%2之间的整数(毫秒)！")
                                    .arg(DrawerSettings::kLeastMs)
                                    .arg(DrawerSettings::kMostMs));
            setFocus(*field, true);
            return;
        }
    }

    // Same order as the basic save: database, login state, then the settings file, whose failure
    // leaves only the drawer settings unchanged.
    SettingsStore(ctx_.db).saveReceipt(
        {printYes,
         printBig,
         biaoti.text,
         {piaowei1.text, piaowei2.text, piaowei3.text, piaowei4.text, piaowei5.text},
         count});

    LoginState& s = ctx_.state;
    s.PrintYesOrNo = printYes;
    s.PrintBig = printBig;
    s.Biaoti = biaoti.text;
    s.piaowei1 = piaowei1.text;
    s.piaowei2 = piaowei2.text;
    s.piaowei3 = piaowei3.text;
    s.piaowei4 = piaowei4.text;
    s.piaowei5 = piaowei5.text;
    if (!TillSettings(ctx_.db.config().settingsFile).setDrawer(drawer)) {
        ctx_.ui.showMessage(QStringLiteral("钱箱设置无法写入设置文件 ") + ctx_.db.config().settingsFile +
                            QStringLiteral("!"));
        return;
    }
    ctx_.ui.showMessage(QStringLiteral("设置成功！"));
}

void TOptionForm::loadBackupSettings() {
    const BackupSettings b = BackupSettings::read(ctx_.db.config().settingsFile);
    rbBackupOff.checked = b.mode == BackupSettings::Mode::Off;
    rbBackupOnExit.checked = b.mode == BackupSettings::Mode::OnExit;
    rbBackupDaily.checked = b.mode == BackupSettings::Mode::Daily;
    edtBackupTime.text = b.time.toString(QStringLiteral("HH:mm"));
    edtBackupFolder.text = QDir::toNativeSeparators(b.folder);
    edtBackupKeep.text = QString::number(b.keep);
    // Brings the time box's enabled state in line with the mode just loaded, as a click on a
    // backup choice would.
    rbBackupClick();
}

void TOptionForm::rbBackupClick() {
    edtBackupTime.enabled = rbBackupDaily.checked;
}

void TOptionForm::btnBackupFolderClick() {
    const QString folder = ctx_.ui.chooseFolder(QStringLiteral("请指定自动备份文件要存到的文件夹:"));
    // An empty result, as from a cancelled chooser, keeps the folder already shown.
    if (!folder.isEmpty())
        edtBackupFolder.text = QDir::toNativeSeparators(folder);
}

void TOptionForm::btnSaveBackupClick() {
    if (!mayChangeSettings())
        return;
    BackupSettings b;
    // Daily wins over on-exit; with neither checked the mode is off.
    b.mode = rbBackupDaily.checked    ? BackupSettings::Mode::Daily
             : rbBackupOnExit.checked ? BackupSettings::Mode::OnExit
                                      : BackupSettings::Mode::Off;
    const auto refuse = [this](const QString& message, const Field& focus) {
        ctx_.ui.showMessage(message);
        setFocus(focus, true);
    };
    const QString time = edtBackupTime.text.trimmed();
    // "H:mm" takes one or two hour digits, e.g. 9:05 or 22:30, but refuses 22:3; the time is
    // checked for every mode, not only daily.
    b.time = QTime::fromString(time, QStringLiteral("H:mm"));
    if (!b.time.isValid())
        return refuse(QStringLiteral("备份时间应为 时:分，例如 22:30"), edtBackupTime);
    const QString keep = edtBackupKeep.text.trimmed();
    b.keep = keep.toInt();
    // Refuses empty text, non-digits, 0 and anything above MaxKeep; e.g. "0" or "5a" is refused.
    if (keep.isEmpty() || !IsDigitsText(keep) || b.keep < 1 || b.keep > BackupSettings::MaxKeep)
        return refuse(QStringLiteral("保留份数只能是1到%1的整数").arg(BackupSettings::MaxKeep),
                      edtBackupKeep);
    // Stored with forward slashes and shown with native separators, as loadBackupSettings does.
    b.folder = QDir::fromNativeSeparators(edtBackupFolder.text.trimmed());
    if (b.folder.isEmpty())
        return refuse(QStringLiteral("请指定备份文件夹！"), btnBackupFolder);
    // made now, so that a folder that cannot hold backups is known before the first one is due
    const QString absolute = QFileInfo(b.folder).absoluteFilePath();
    // The folder is made and its writability tested only when backups are on; with backups off,
    // whatever folder text is there is saved unchecked.
    if (b.mode != BackupSettings::Mode::Off &&
        (!PrivateFiles::makeFolder(absolute) || !QFileInfo(absolute).isWritable()))
        return refuse(QStringLiteral("备份文件夹无法创建或写入：") + QDir::toNativeSeparators(absolute),
                      btnBackupFolder);
    // Only reached after every check, so refused input never reaches the settings file.
    if (!b.write(ctx_.db.config().settingsFile)) {
        ctx_.ui.showMessage(QStringLiteral("备份设置无法写入设置文件 ") + ctx_.db.config().settingsFile +
                            QStringLiteral("!"));
        return;
    }
    ctx_.ui.showMessage(QStringLiteral("设置成功!"));
}

void TOptionForm::onClose() {
    // edits still pending in a grid are written, as leaving the row would
    for (auto& n : navigators_) {
        if (n)
            n->post();
    }
}
