#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <QVariantList>

class SqlGridModel;

// "销售统计": totals of the retail sales or of the stored-value recharges over whole days,
// optionally for one store and one operator, with the sales (or recharges) and the sale lines
// they come from. A fresh screen for each opening.
//
// A returned line is stored with a negative quantity (and possibly a negative price or points): a
// line is a return when its quantity or its amount is negative, whatever the sign of its price.
// Amounts count as positive, a return's quantity lowers the number of items, and the line list
// shows a return's quantity, amount and points as negative.
class TFTongji : public ScreenModel {
    Q_OBJECT
public:
    explicit TFTongji(AppContext& ctx);

    // " 统 计  "
    Field DateTimePicker1{this, "DateTimePicker1"}; // "yyyy-MM-dd"
    Field DateTimePicker2{this, "DateTimePicker2"};
    Field cbStore{this, "cbStore"};
    Field cbAdmin{this, "cbAdmin"};
    Field cbSalePerson{this, "cbSalePerson"}; // hidden, stays on "全部"
    Field rbSaleQuery{this, "rbSaleQuery"};
    Field rbAddQuery{this, "rbAddQuery"};
    Field BitBtn1{this, "BitBtn1"}; // 统计
    Field BitBtn2{this, "BitBtn2"}; // 关闭

    // " 合 计 "
    Field Label5{this, "Label5"};                               // 总消费金额
    Field lbl_TotalCash{this, "lbl_TotalCash"};                 // 总消费现金
    Field lbl_TotalSaleCard{this, "lbl_TotalSaleCard"};         // 总消费储值
    Field lbl_TotalAddCardMoney{this, "lbl_TotalAddCardMoney"}; // 总充值金额
    Field lbl_TotalEnabledMoney{this, "lbl_TotalEnabledMoney"}; // 总卡内余额
    Field lbl_TotalReturnMoney{this, "lbl_TotalReturnMoney"};   // 总退货金额
    Field lbl_TotalSaleJiFenAll{this, "lbl_TotalSaleJiFenAll"}; // 总消费积分
    Field Label10{this, "Label10"};                             // 总消费件数

    // " 明 细 "
    Grid DBGrid1{this, "DBGrid1"}; // sales or recharges
    Grid DBGrid2{this, "DBGrid2"}; // sale lines
    Field btnExcel{this, "btnExcel"};
    Field btnExportDetail{this, "btnExportDetail"};

    SqlGridModel& list() const { return *list_; }
    SqlGridModel& lines() const { return *lines_; }

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void rbSaleQueryClick();
    void rbAddQueryClick();
    void btnExcelClick();
    void btnExportDetailClick();

protected:
    void onShow() override { FormShow(); }

private:
    struct Period {
        QString where; // " WHERE ... >= ? AND ... < ?" and the filters that take part
        QVariantList values;
    };
    // The chosen days and filters as conditions on these columns; an empty column name leaves
    // that filter out.
    Period period(const QString& dateColumn, const QString& storeColumn, const QString& guideColumn,
                  const QString& adminColumn) const;
    void resetTotals();
    void computeSales();
    void computeRecharges();
    void showBalance();
    QString money(const QVariant& rawSum) const;

    AppContext& ctx_;
    SqlGridModel* list_;
    SqlGridModel* lines_;
    int storeId_ = 0;
    int guideId_ = 0;
    int adminId_ = 0;
};
