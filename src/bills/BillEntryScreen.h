#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

#include <optional>

class SqlGridModel;

// A bill of goods built line by line for a member (by card) or a walk-in customer, then handed
// to its payment screen. Each line is an S_Order row tagged with the bill number the moment it is
// added; the grid and the totals show the rows of the current bill. The retail bill entry and the
// sales bill differ only in where the products come from (see the subclasses).
class BillEntryScreen : public ScreenModel {
    Q_OBJECT
public:
    BillEntryScreen(AppContext& ctx, const QString& screenName, const QString& paymentScreen);
    ~BillEntryScreen() override;

    // header
    Field lbl_BillNo{this, "lbl_BillNo"};
    Field lbl_BillDate{this, "lbl_BillDate"};
    // customer ("操作区：")
    Field RB_CardNo{this, "RB_CardNo"};
    Field edt_CardNo{this, "edt_CardNo"};
    Field RB_ClientRetail{this, "RB_ClientRetail"};
    Field lbl_RetailNo{this, "lbl_RetailNo"};
    Field btnok{this, "btnok"};
    Field BtnClose{this, "BtnClose"};
    // item ("产品购买：")
    Field edt_ProdTiao{this, "edt_ProdTiao"};
    Field BtnScanCode{this, "BtnScanCode"};
    Field btnQuery{this, "btnQuery"};
    Field edt_SortName{this, "edt_SortName"};
    Field edt_Brand{this, "edt_Brand"};
    Field edt_ProdName{this, "edt_ProdName"};
    Field edt_Price{this, "edt_Price"};
    Field cb_DisCount{this, "cb_DisCount"};
    Field edt_DisCountPrice{this, "edt_DisCountPrice"};
    Field edt_JiFen{this, "edt_JiFen"};
    Field cb_DaoGou{this, "cb_DaoGou"};
    Field cb_Store{this, "cb_Store"};
    Field edt_Memo{this, "edt_Memo"};
    Field edt_Num{this, "edt_Num"};
    Field btnJoinIn{this, "btnJoinIn"};
    // list ("购买产品列表：")
    Grid grd_BillLines{this, "grd_BillLines"};
    // bottom
    Field lbl_TotalPrice{this, "lbl_TotalPrice"};
    Field lbl_TotalNum{this, "lbl_TotalNum"};
    Field BtnView{this, "BtnView"};
    Field btnPayMoney{this, "btnPayMoney"};
    Field btnDeletItem{this, "btnDeletItem"};
    // hidden
    Field lblJiFen{this, "lblJiFen"}; // the bill's points: each line's unit points times its quantity
    // member information ("基本信息：")
    MemberPanel member{this};

    SqlGridModel& gridModel() const { return *grid_; }
    bool memberMode() const { return memberMode_; }
    const QString& paymentScreen() const { return paymentScreen_; }

    void FormShow();
    void RB_CardNoClick();
    void RB_ClientRetailClick();
    void btnokClick();
    void BtnScanCodeClick();
    void btnQueryClick();
    void edt_PriceChange();
    void cb_DisCountChange();
    void edt_DisCountPriceChange();
    void btnJoinInClick();
    void btnDeletItemClick();
    void btnPayMoneyClick();
    void BtnViewClick();
    void BtnCloseClick();
    void FormClose();

    void ResetBillScreen();
    // Takes the next bill number (date digits and a counter that never repeats) and the date.
    void NewBillNumber();
    void LoadGuides();
    void LoadStores();
    // The points one unit earns at this price: the whole price / 100 × JifenSeting, shown when it
    // reaches 10, else "0".
    static QString PointsForPrice(Database& db, const QString& price);
    void ShowEmptyBillGrid();
    // What is left on this screen after a sale.
    void ClearStatus();

    // The key filter of the discounted price: digits, backspace, one full stop.
    static const QStringList& DiscountRates();

    // asked when the window is closed with lines on the bill not yet paid
    static const QString AbandonQuestion;

protected:
    void onShow() override { FormShow(); }
    void onClose() override { FormClose(); }
    bool askToClose() override;

    // The product of a bar code into the entry boxes (after the common checks of a scan).
    // Leaves lastScanned() at the code when the product was found.
    virtual void scanProduct(const QString& code) = 0;
    struct LineKeys {
        qint64 tiaoId = 0;
        qint64 brandId = 0;
        qint64 sortId = 0;
    };
    // The keys a new line of this bar code carries; nullopt (after telling the operator) when
    // the bar code is unknown.
    virtual std::optional<LineKeys> lineKeys(const QString& code) = 0;
    virtual QString lockedText() const { return QStringLiteral("该用户已被锁定!"); }
    virtual QString expiredText() const { return QStringLiteral("该卡已过期"); }
    virtual QString unreadableExpiryText() const { return QStringLiteral("该卡的有效日期无法识别"); }

    // Fills the boxes from a found product: name, list price, rate "1", discounted price,
    // points, memo, guide and store back to their first entries, quantity "1".
    void showProduct(const QString& name, Money price, const QString& memo);
    // Empties the boxes of one item (bar code excepted).
    void clearProductBoxes();
    void productFound(const QString& code) { lastScanned_ = code; }
    const QString& lastScanned() const { return lastScanned_; }

    AppContext& ctx_;

private:
    void selectMode(bool member);
    void clearItemBoxes();
    void refreshBill();
    bool billHasLines();
    QString walkInNumber();

    SqlGridModel* grid_;
    QString paymentScreen_;
    bool memberMode_ = true;
    QString lastScanned_; // the bar code whose product the boxes show
};
