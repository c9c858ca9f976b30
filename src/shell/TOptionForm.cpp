#include "shell/TOptionForm.h"

#include "screen/KeyFilter.h"

#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/EditableListModel.h"
#include "screen/LoginState.h"

#include <QTimer>

TOptionForm::TOptionForm(AppContext& ctx) : ScreenModel(QStringLiteral("TOptionForm"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("设置");
    PageControl1.itemIndex = TabPrint; // the receipt tab the first time, then the tab last shown
    navigators_[TabAdmin] = std::make_unique<GridNavigator>(*this, gridAdmin);
    navigators_[TabDaoGou] = std::make_unique<GridNavigator>(*this, gridDaoGou);
    navigators_[TabStore] = std::make_unique<GridNavigator>(*this, gridStore);
    navigators_[TabBrand] = std::make_unique<GridNavigator>(*this, gridBrand);
    navigators_[TabProSort] = std::make_unique<GridNavigator>(*this, gridProSort);
    navigators_[TabZhekou] = std::make_unique<GridNavigator>(*this, gridZhekou);

    Edit1.maxLength = 5;
    Edit2.maxLength = 5;
    edtFloatNum.maxLength = 1;
    edtFloatNum.text = QStringLiteral("2");
    edtFloatNum.acceptKey = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('2'); };
    edt_PrintCount.maxLength = 3;
    edt_PrintCount.text = QStringLiteral("1");
    edt_PrintCount.acceptKey = KeyFilter::digits();
    biaoti.maxLength = 30;
    for (Field* f : {&piaowei1, &piaowei2, &piaowei3, &piaowei4, &piaowei5})
        f->maxLength = 60;

    on(PageControl1, Event::Change, [this] { PageControl1Change(); });
    on(CheckBox2, Event::Click, [this] { CheckBox2Click(); });
    on(CheckBox1, Event::Click, [this] { CheckBox1Click(); });
    on(edt_PrintCount, Event::Change, [this] { edt_PrintCountChange(); });
    on(BitBtn1, Event::Click, [this] { BitBtn1Click(); });
    on(BitBtn2, Event::Click, [this] { BitBtn2Click(); });
}

TOptionForm::~TOptionForm() = default;

GridNavigator& TOptionForm::navigator(Tab tab) {
    return *navigators_[tab];
}

EditableListModel* TOptionForm::listModel(Tab tab) {
    return models_[tab].get();
}

QString TOptionForm::refusal() const {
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
        for (int tab = 0; tab <= TabPrint; ++tab) {
            if (navigators_[tab])
                navigators_[tab]->setModel(nullptr);
            models_[tab].reset();
        }
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
        return;
    }
    const LoginState& s = ctx_.state;
    Edit1.text = QString::number(s.CashSeting);
    Edit2.text = QString::number(s.JifenSeting);
    RadioButton1.checked = s.JifenModiYesOrNo == 1;
    RadioButton2.checked = !RadioButton1.checked;
    RadioButton3.checked = s.JinEModiYesOrNo == 1;
    RadioButton4.checked = !RadioButton3.checked;
    CheckBox1.checked = s.PrintYesOrNo == 1;
    lblPrintCount.visible = CheckBox1.checked;
    edt_PrintCount.visible = CheckBox1.checked;
    RadioButton5.checked = s.PrintBig == 1;
    RadioButton6.checked = !RadioButton5.checked;
    CheckBox2.checked = s.SaoMaYes == QLatin1String("1");
    biaoti.text = s.Biaoti;
    piaowei1.text = s.piaowei1;
    piaowei2.text = s.piaowei2;
    piaowei3.text = s.piaowei3;
    piaowei4.text = s.piaowei4;
    piaowei5.text = s.piaowei5;
    edtFloatNum.text = QString::number(s.priceDecimals()); // the login state holds it negated

    QSqlQuery q = ctx_.db.exec(
        QStringLiteral("SELECT FEnabledCard, FPrintCount, SaoMaYes FROM DataSeting ORDER BY FID"));
    if (q.next()) {
        const QString card = q.value(0).toString().trimmed();
        if (card == QLatin1String("1"))
            chk_EnabledCardPwd.checked = true;
        else if (card == QLatin1String("0"))
            chk_EnabledCardPwd.checked = false;
        if (s.PrintYesOrNo == 1)
            edt_PrintCount.text = q.value(1).toString().trimmed();
        selectMode(q.value(2).toString().trimmed());
    }
    grpFunction.visible = CheckBox2.checked;
    edt_PrintCountChange();
    loadGrids();
    if (PageControl1.itemIndex == TabBasic)
        TabSheet6Show();
}

void TOptionForm::selectMode(const QString& mode) {
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        return;
    CheckBox2.checked = true;
    grpFunction.visible = true;
    rbSingle.checked = mode == QLatin1String("1");
    rbTwoFunc.checked = mode == QLatin1String("2");
    rbOtherFunc.checked = mode == QLatin1String("3");
}

void TOptionForm::loadGrids() {
    using C = EditableListModel::Column;
    const auto make = [this](Tab tab, const char* table, const char* key, const char* order,
                             QList<C> columns) {
        if (!models_[tab]) {
            models_[tab] = std::make_unique<EditableListModel>(
                ctx_.db, QLatin1String(table), QLatin1String(key), QLatin1String(order), columns);
            models_[tab]->setWriteCheck([this] { return refusal(); });
        }
        models_[tab]->reload();
        navigator(tab).setModel(models_[tab].get());
    };
    const QString id = QStringLiteral("序号");
    make(TabDaoGou, "SL_DaoGou", "DaoGouID", "DaoGouID", {C{"DaoGouID", id}, C{"DaoGouName", "姓名"}});
    make(TabStore, "SL_Store", "StoreID", "StoreID", {C{"StoreID", id}, C{"StoreName", "店名"}});
    make(TabBrand, "SL_Brand", "BrandID", "BrandID", {C{"BrandID", id}, C{"BrandName", "品牌"}});
    make(TabProSort, "SL_ProSort", "ProSortID", "ProSortID", {C{"ProSortID", id}, C{"ProSortName", "分类"}});
    make(TabZhekou, "SL_Zhekou", "ZhekouID", "ZhekouOrder",
         {C{"ZhekouID", id}, C{"ZhekouValue", "折扣"}, C{"ZhekouSelected", "默认折扣"}});
    make(TabAdmin, "admin", "Admin_ID", "Admin_ID",
         {C{"Admin_ID", id}, C{"Admin_Name", "操作员"}, C{"Admin_Pwd", "密码"}, C{"Admin_Group", "权限"}});
    models_[TabAdmin]->setPasswordColumn(QStringLiteral("Admin_Pwd"));
}

void TOptionForm::PageControl1Change() {
    if (PageControl1.itemIndex == TabBasic)
        TabSheet6Show();
}

void TOptionForm::TabSheet6Show() {
    const QString mode =
        ctx_.db.scalar(QStringLiteral("SELECT SaoMaYes FROM DataSeting ORDER BY FID")).toString().trimmed();
    if (mode == QLatin1String("0")) {
        grpFunction.visible = false;
        CheckBox2.checked = false;
    } else if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        selectMode(mode);
    }
}

void TOptionForm::CheckBox2Click() {
    grpFunction.visible = CheckBox2.checked;
    if (CheckBox2.checked) {
        rbSingle.checked = true;
        rbTwoFunc.checked = false;
        rbOtherFunc.checked = false;
    }
}

void TOptionForm::CheckBox1Click() {
    lblPrintCount.visible = CheckBox1.checked;
    edt_PrintCount.visible = CheckBox1.checked;
}

void TOptionForm::edt_PrintCountChange() {
    const QString t = edt_PrintCount.text.trimmed();
    if (t.isEmpty() || !IsDigitsText(t) || t.toInt() <= 0)
        edt_PrintCount.text = QStringLiteral("1");
}

void TOptionForm::ensureSettingsRow() {
    if (ctx_.db.scalar(QStringLiteral("SELECT count(*) FROM DataSeting")).toInt() == 0)
        ctx_.db.exec(QStringLiteral("INSERT INTO DataSeting (SaoMaYes) VALUES ('0')"));
}

void TOptionForm::BitBtn1Click() {
    if (!mayChangeSettings())
        return;
    const QString cash = Edit1.text.trimmed();
    const QString points = Edit2.text.trimmed();
    const QString decimals = edtFloatNum.text.trimmed();
    const auto refuse = [this](const char* message, const Field& focus) {
        ctx_.ui.showMessage(QString::fromUtf8(message));
        setFocus(focus, true);
    };
    if (!IsNumericText(cash))
        return refuse("兑分设置只能是数字", Edit1);
    if (!IsNumericText(points))
        return refuse("积分设置只能是数字", Edit2);
    // an empty value or one with a full stop would otherwise reach the statement and fail there
    if (cash.isEmpty() || !IsDigitsText(cash))
        return refuse("兑分设置只能是整数，不能为空", Edit1);
    if (points.isEmpty() || !IsDigitsText(points))
        return refuse("积分设置只能是整数，不能为空", Edit2);
    if (decimals.size() != 1 || decimals.at(0) < QLatin1Char('0') || decimals.at(0) > QLatin1Char('2'))
        return refuse("保留小数位只能是0、1或2", edtFloatNum);

    QString mode = QStringLiteral("0");
    if (CheckBox2.checked)
        mode = rbOtherFunc.checked ? QStringLiteral("3")
               : rbTwoFunc.checked ? QStringLiteral("2")
                                   : QStringLiteral("1");
    const int cardPassword = chk_EnabledCardPwd.checked ? 1 : 0;
    const int jifenModi = RadioButton1.checked ? 1 : 0;
    const int jineModi = RadioButton3.checked ? 1 : 0;

    Transaction tx(ctx_.db);
    ensureSettingsRow();
    ctx_.db.exec(
        QStringLiteral("UPDATE DataSeting SET CashSeting = ?, JifenSeting = ?, JifenModiYesOrNo = ?, "
                       "JinEModiYesOrNo = ?, FFloatNum = ?, SaoMaYes = ?, FEnabledCard = ?"),
        {cash.toInt(), points.toInt(), jifenModi, jineModi, decimals.toInt(), mode, cardPassword});
    tx.commit();

    LoginState& s = ctx_.state;
    s.CashSeting = cash.toInt();
    s.JifenSeting = points.toInt();
    s.JifenModiYesOrNo = jifenModi;
    s.JinEModiYesOrNo = jineModi;
    s.SaoMaYes = mode;
    s.FEnabledCard = cardPassword;
    s.FFloatNum = -decimals.toInt();
    ctx_.ui.showMessage(QStringLiteral("设置成功!"));
}

void TOptionForm::BitBtn2Click() {
    if (!mayChangeSettings())
        return;
    edt_PrintCountChange();
    const int printYes = CheckBox1.checked ? 1 : 0;
    const int printBig = RadioButton5.checked ? 1 : 2;
    const int count = edt_PrintCount.text.trimmed().toInt();

    Transaction tx(ctx_.db);
    ensureSettingsRow();
    ctx_.db.exec(
        QStringLiteral("UPDATE DataSeting SET PrintYesOrNo = ?, PrintBig = ?, Biaoti = ?, piaowei1 = ?, "
                       "piaowei2 = ?, piaowei3 = ?, piaowei4 = ?, piaowei5 = ?, FPrintCount = ? "
                       "WHERE FID = (SELECT min(FID) FROM DataSeting)"),
        {printYes, printBig, biaoti.text, piaowei1.text, piaowei2.text, piaowei3.text, piaowei4.text,
         piaowei5.text, count});
    tx.commit();

    LoginState& s = ctx_.state;
    s.PrintYesOrNo = printYes;
    s.PrintBig = printBig;
    s.Biaoti = biaoti.text;
    s.piaowei1 = piaowei1.text;
    s.piaowei2 = piaowei2.text;
    s.piaowei3 = piaowei3.text;
    s.piaowei4 = piaowei4.text;
    s.piaowei5 = piaowei5.text;
    ctx_.ui.showMessage(QStringLiteral("设置成功！"));
}

void TOptionForm::onClose() {
    // edits still pending in a grid are written, as leaving the row would
    for (auto& n : navigators_) {
        if (n)
            n->post();
    }
}
