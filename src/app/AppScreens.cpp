/*
 * Builds every screen model of the run and answers the screens' lookups through the ScreenOpener
 * interface. The constructor adds the single-instance screens in a fixed order, each given the
 * shared context ctx_ (which itself holds this object), and some also the receipt slot. It keeps
 * plain pointers to the splash, main window and login screen, then registers factories for the
 * screens made afresh on each opening. find and all read the owned list, and canMake and make read
 * the factory map; the main window's commands are refreshed only after both are complete.
 */
#include "app/AppScreens.h"

#include "bills/TFrmPayType.h"
#include "bills/TFrmRetailInputBill.h"
#include "bills/TFrmReturnDialog.h"
#include "bills/TFrmSaleReturn.h"
#include "bills/TFrmThirdModel.h"
#include "bills/TFrmThirdModelPayType.h"
#include "countcards/TFrmAddCardCount.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCountCardSale.h"
#include "countcards/TFrmModiServiceInfo.h"
#include "countcards/TFrmQueryService.h"
#include "countcards/TFrmServiceInfo.h"
#include "countcards/TFrmServiceInfoQuery.h"
#include "countcards/TJiciForm.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCashForm.h"
#include "members/TCreateCard.h"
#include "members/TFrmBirthdays.h"
#include "members/TFrmCardPwd.h"
#include "members/TFrmQueryUserInfo.h"
#include "members/TMemberForm.h"
#include "members/TModiMemberInfo.h"
#include "members/TViewForm.h"
#include "reports/TFTongji.h"
#include "reports/TFrmExcelOption.h"
#include "reports/TFrmReconciliation.h"
#include "reports/TFrmShiftClose.h"
#include "reports/TFrmDayClose.h"
#include "reports/TFrmShiftList.h"
#include "sales/TFPro2.h"
#include "sales/TFrmGoodsQuery.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSale3Form.h"
#include "sales/TSaleForm.h"

#include "shell/TAboutBox.h"
#include "shell/TFrmBackupDatabase.h"
#include "shell/TFrmImport.h"
#include "shell/TFrmRestoreDatabase.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/TModiPwdForm.h"
#include "shell/TOptionForm.h"
#include "shell/Tmorvane.h"

AppScreens::AppScreens(Database& db, LoginState& state, UiPort& ui) : ctx_{db, state, ui, *this} {
    // The fixed order of creation. Screens still to be built slot in at their place:
    // TCreateCard, TSale3Form, TMemberForm, TModiMemberInfo, TViewForm, TOptionForm, (TMyFunctionForm),
    // TSaleForm, TAddMoney_Frm, TPayType_Frm, TFrmGoodsQuery, TFrmRetailInputBill, TFrmPayType,
    // TFrmThirdModel, TFrmThirdModelPayType, TFrmBackupDatabase, TFrmSaleReturn, TCashForm,
    // TFrmExcelOption, TFrmServiceInfo, TFrmAddCardCount, TFrmQueryUserInfo, TFrmCountCardSale,
    // TFrmQueryService, TFrmReturnDialog, TFrmServiceInfoQuery, TFrmCardCountStatics, TFrmCardPwd,
    // TFrmModiServiceInfo, TFrmCardCountReturn, TJiciForm.
    auto splash = std::make_unique<Tmorvane>(ctx_);
    // The raw pointer is taken before the move, because after std::move the local unique_ptr is
    // empty; it stays valid for as long as screens_ owns the object.
    splash_ = splash.get();
    add(std::move(splash));
    auto mainWindow = std::make_unique<TMain>(ctx_);
    main_ = mainWindow.get();
    // The main window receives the receipt slot here, before it joins the list; it is the same
    // slot later handed to the payment and report screens.
    main_->useReceiptOutput(receipts_);
    add(std::move(mainWindow));
    auto login = std::make_unique<TLoginForm>(ctx_);
    login_ = login.get();
    add(std::move(login));
    add(std::make_unique<TCreateCard>(ctx_));
    add(std::make_unique<TSale3Form>(ctx_));
    add(std::make_unique<TMemberForm>(ctx_));
    add(std::make_unique<TModiMemberInfo>(ctx_));
    add(std::make_unique<TViewForm>(ctx_, receipts_));
    add(std::make_unique<TOptionForm>(ctx_));
    // (TMyFunctionForm, the holder of the catalogue look-ups, is made by the screens that use it)
    add(std::make_unique<TSaleForm>(ctx_));
    add(std::make_unique<TAddMoney_Frm>(ctx_));
    add(std::make_unique<TPayType_Frm>(ctx_, receipts_));
    add(std::make_unique<TFrmGoodsQuery>(ctx_));
    add(std::make_unique<TFrmRetailInputBill>(ctx_));
    add(std::make_unique<TFrmPayType>(ctx_, receipts_));
    add(std::make_unique<TFrmThirdModel>(ctx_));
    add(std::make_unique<TFrmThirdModelPayType>(ctx_, receipts_));
    add(std::make_unique<TFrmBackupDatabase>(ctx_));
    add(std::make_unique<TFrmRestoreDatabase>(ctx_));
    add(std::make_unique<TFrmSaleReturn>(ctx_));
    add(std::make_unique<TCashForm>(ctx_));
    add(std::make_unique<TFrmExcelOption>(ctx_));
    add(std::make_unique<TFrmServiceInfo>(ctx_));
    add(std::make_unique<TFrmAddCardCount>(ctx_));
    add(std::make_unique<TFrmQueryUserInfo>(ctx_));
    add(std::make_unique<TFrmCountCardSale>(ctx_));
    add(std::make_unique<TFrmQueryService>(ctx_));
    add(std::make_unique<TFrmReturnDialog>(ctx_));
    add(std::make_unique<TFrmServiceInfoQuery>(ctx_));
    add(std::make_unique<TFrmCardCountStatics>(ctx_));
    add(std::make_unique<TFrmCardPwd>(ctx_));
    add(std::make_unique<TFrmModiServiceInfo>(ctx_));
    add(std::make_unique<TFrmCardCountReturn>(ctx_));
    add(std::make_unique<TJiciForm>(ctx_));
    add(std::make_unique<TFrmImport>(ctx_)); // members and products from a file
    add(std::make_unique<TFrmBirthdays>(ctx_));
    add(std::make_unique<TFrmShiftClose>(ctx_, receipts_));
    add(std::make_unique<TFrmDayClose>(ctx_, receipts_));
    add(std::make_unique<TFrmShiftList>(ctx_, receipts_));

    // made afresh for each opening: TFPro2, TFTongji, TModiPwdForm and the about box
    addFactory(QStringLiteral("TFPro2"), [this] { return std::make_unique<TFPro2>(ctx_); });
    addFactory(QStringLiteral("TFTongji"), [this] { return std::make_unique<TFTongji>(ctx_, receipts_); });
    addFactory(QStringLiteral("TFrmReconciliation"),
               [this] { return std::make_unique<TFrmReconciliation>(ctx_, receipts_); });
    addFactory(QStringLiteral("TModiPwdForm"), [this] { return std::make_unique<TModiPwdForm>(ctx_); });
    addFactory(QStringLiteral("TAboutBox"), [this] { return std::make_unique<TAboutBox>(ctx_); });

    // Called last, once every single-instance screen and every factory is registered, so any
    // lookup the main window makes through find or canMake while refreshing sees the full set.
    main_->refreshCommands();
}

// Defined here, where every screen type is complete; members go in reverse order of declaration,
// so the owned screens are destroyed before receipts_ and ctx_, which they were given.
AppScreens::~AppScreens() = default;

// A linear search from the back; with two entries named "TMain", the one added last is reached
// first.
ScreenModel* AppScreens::find(const QString& screenName) const {
    // the latest registration wins, so that a test's stand-in takes the place of the real screen
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if ((*it)->screenName() == screenName)
            return it->get();
    }
    return nullptr;
}

// Non-owning pointers in order of registration, constructor screens first; screens that share a
// name all appear.
std::vector<ScreenModel*> AppScreens::all() const {
    std::vector<ScreenModel*> out;
    for (const auto& s : screens_)
        out.push_back(s.get());
    return out;
}

bool AppScreens::canMake(const QString& screenName) const {
    return factories_.count(screenName) != 0;
}

// An unknown name gives nullptr rather than throwing; a known name runs its factory once per call,
// so two calls give two separate models.
std::unique_ptr<ScreenModel> AppScreens::make(const QString& screenName) {
    const auto it = factories_.find(screenName);
    return it == factories_.end() ? nullptr : it->second();
}

void AppScreens::add(std::unique_ptr<ScreenModel> screen) {
    // Appends without checking the name, so an earlier screen of the same name stays owned and
    // listed by all but is hidden from find.
    screens_.push_back(std::move(screen));
}

void AppScreens::addFactory(const QString& screenName,
                            std::function<std::unique_ptr<ScreenModel>()> factory) {
    // Unlike add, operator[] replaces any earlier factory of that name, and the replaced one is
    // destroyed.
    factories_[screenName] = std::move(factory);
}
