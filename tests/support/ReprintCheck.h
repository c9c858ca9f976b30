#pragma once

#include "base/DateText.h"
#include "receipt/Receipt.h"
#include "receipt/ReceiptReprint.h"

#include <QDateTime>
#include <QTest>

// A reprint is its original with one line more: "重打：" and the reprint's time, under the time
// line, the lines below it one text line lower. Everything else equal, line by line.
inline void compareReprint(const Receipt& original, const Receipt& reprint, const QDateTime& reprintedAt) {
    QCOMPARE(int(reprint.kind), int(original.kind));
    QCOMPARE(reprint.paperMm, original.paperMm);
    QCOMPARE(reprint.saleId, original.saleId);
    QCOMPARE(reprint.lines.size(), original.lines.size() + 1);
    size_t mark = 0;
    while (mark < reprint.lines.size() && !reprint.lines[mark].text.contains(ReceiptReprint::Mark))
        ++mark;
    QVERIFY(mark > 0 && mark < reprint.lines.size());
    QVERIFY2(original.lines[mark - 1].text.trimmed().startsWith(QStringLiteral("时间：")),
             qPrintable(original.lines[mark - 1].text));
    QCOMPARE(reprint.lines[mark].text.trimmed(),
             QStringLiteral("重打：") + DateText::format(reprintedAt));
    QCOMPARE(reprint.lines[mark].y, original.lines[mark - 1].y + 30);
    for (size_t i = 0; i < original.lines.size(); ++i) {
        const ReceiptLine& o = original.lines[i];
        const ReceiptLine& r = reprint.lines[i < mark ? i : i + 1];
        QCOMPARE(r.text, o.text);
        QCOMPARE(r.y, i < mark ? o.y : o.y + 30);
        QCOMPARE(r.face, o.face);
        QCOMPARE(r.pointSize, o.pointSize);
        QCOMPARE(r.bold, o.bold);
        QCOMPARE(r.feed, o.feed);
    }
}
