/*
 * Turns ShiftFigures into receipt lines. lines formats each figure as caption and value, and build
 * stacks those lines top to bottom, each kShiftLine below the last. Each part gets a header, a
 * total block follows only when there are several parts, and a signature line comes last.
 */
#include "reports/ShiftReceipt.h"

namespace {
const QString kShiftFace = QStringLiteral("Arial Narrow");
constexpr int kShiftLine = 30;
constexpr int kShiftFeedGap = 300;
} // namespace

QStringList ShiftReceipt::lines(const ShiftFigures& f) {
    return {
        QStringLiteral("销售笔数：%1").arg(f.saleCount),
        QStringLiteral("退货笔数：%1").arg(f.returnCount),
        QStringLiteral("现金收款：") + f.saleCash.toFixed2(),
        QStringLiteral("储值卡收款：") + f.saleCard.toFixed2(),
        QStringLiteral("其中组合支付现金：") + f.splitCash.toFixed2(),
        QStringLiteral("计次卡消费：%1笔 %2次").arg(f.countUseCount).arg(f.countUses),
        QStringLiteral("充值收现：") + f.rechargeCash.toFixed2(),
        QStringLiteral("计次卡充次收现：") + f.topUpCash.toFixed2(),
        QStringLiteral("取款付现：") + f.withdrawCash.toFixed2(),
        QStringLiteral("退货退现：") + f.returnCash.toFixed2(),
        QStringLiteral("退货退储值：") + f.returnCard.toFixed2(),
        QStringLiteral("备用金：") + f.floatCash.toFixed2(),
        QStringLiteral("应有现金：") + f.expected().toFixed2(),
        QStringLiteral("实点现金：") + f.counted.toFixed2(),
        QStringLiteral("差额：") + f.difference().toFixed2(),
    };
}

Receipt ShiftReceipt::build(const QString& title, const std::vector<ShiftFigures>& parts, const ShiftFigures& total,
                            int paperMm) {
    Receipt r;
    // Any width but 80 prints on 58 mm paper.
    r.paperMm = paperMm == 80 ? 80 : 58;
    int y = 0;
    // y advances before the line is placed, so the first line sits at kShiftLine, not at 0.
    const auto add = [&](const QString& text, bool bold = false, int size = 9) {
        y += kShiftLine;
        r.lines.push_back({y, kShiftFace, size, bold, text, false});
    };
    add(title, true, 12);
    const QString rule = QStringLiteral("- - - - - - - - - - - - - - - -");
    for (const ShiftFigures& p : parts) {
        add(rule);
        if (!p.till.isEmpty())
            add(QStringLiteral("收银台：") + p.till);
        add(QStringLiteral("门店：") + p.storeName);
        add(QStringLiteral("操作员：") + p.adminName);
        if (!p.openDate.isEmpty())
            add(QStringLiteral("开班：") + p.openDate);
        if (!p.closeDate.isEmpty())
            add(QStringLiteral("交班：") + p.closeDate);
        for (const QString& line : lines(p))
            add(line);
    }
    // With a single part, the total block is left out.
    if (parts.size() > 1) {
        add(rule);
        add(QStringLiteral("合计（%1个班次）").arg(total.shifts), true);
        for (const QString& line : lines(total))
            add(line);
    }
    add(rule);
    add(QStringLiteral("签字："));
    // The closing entry sits kShiftFeedGap below the signature line, and it is the only entry
    // built with its last flag set to true.
    r.lines.push_back({y + kShiftFeedGap, kShiftFace, 9, false, QStringLiteral("              .\r"), true});
    return r;
}
