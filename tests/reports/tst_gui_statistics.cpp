/*
 * Opens the statistics screen on real Qt widgets over seeded sales and recharges and checks what
 * is shown. bothModes checks the sales totals and grids, exports the sale lines, saves the charts
 * as a picture and then switches to the recharge list. dayLabelsAreReadable seeds one sale a day
 * over periods of one to ninety days and checks that the day chart's axis labels are drawn in full
 * and do not overlap. snap bounds each window to 1024 by 768 and saves a picture of it when
 * VTR_SCREENSHOT_DIR is set.
 */
#include "AppFixture.h"
#include "app/AppViews.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "receipt/NoReceiptOutput.h"
#include "reports/TFTongji.h"
#include "ui/QtUi.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The statistics window on real widgets, offscreen, in both modes. With VTR_SCREENSHOT_DIR set,
// each mode is saved there.
class TestGuiStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothModes();
    void dayLabelsAreReadable_data();
    void dayLabelsAreReadable();

private:
    static void snap(QWidget* w, const QString& name) {
        QApplication::processEvents(); // the layout follows the widgets shown and hidden
        QVERIFY2(w->width() <= 1024 && w->height() <= 768, qPrintable(name));
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    }
    // Stops the whole run naming the missing widget, rather than handing a null to the checks.
    template <class T> static T* child(QWidget* view, const char* name) {
        T* w = view->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
};

void TestGuiStatistics::bothModes() {
    QtUi ui; // outlives the screens, whose views it holds
    AppFixture f;
    registerAppViews(ui);
    const int member =
        f.addMember(QStringLiteral("13800000001"), QStringLiteral("王晓明"), {{"User_ChuZhi", "1280.5"}});
    const int store = f.addStore(QStringLiteral("西湖分店"));
    const QString now = DateText::now();
    // Twelve sales alternate between the main store and the added one; each has one line of
    // quantity 2, except i = 4 and 9, whose line is -2.
    for (int i = 0; i < 12; ++i) {
        f.db().exec(
            QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                           "SaleInputDate, FCashAll, FCardAll) VALUES (?, ?, ?, '128.5', 128, ?, ?, '100', "
                           "'28.5')"),
            {member, f.state.MyAdminID, i % 2 ? store : 1, now, now});
        const int sale = f.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt();
        f.db().exec(
            QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProName, ProPrice, "
                           "ProSalePrice, ProShuliang, ProJifen) VALUES (?, ?, 1, ?, '68', '64.25', ?, 64)"),
            {sale, member, QStringLiteral("特级西湖龙井（250克）"), i % 5 == 4 ? -2 : 2});
        // Each round also records a recharge of 500, so twelve give the 6000.00 checked in the
        // recharge mode.
        f.db().exec(
            QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                           "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, ?, 1, '500', '780.5', "
                           "'1280.5', ?, 'admin', 1)"),
            {QStringLiteral("CZ2026030500%1").arg(i), member, now});
    }

    NoReceiptOutput receipts;
    TFTongji model(f.screens.context(), receipts);
    f.ui.showScreen(model, ShowMode::Modeless);
    QWidget* view = ui.viewFor(model);
    QVERIFY(view);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->windowTitle(), QStringLiteral("销售统计"));
    // In sales mode the salesperson choice is hidden and the lines grid is shown.
    QVERIFY(!child<QWidget>(view, "cbSalePerson")->isVisible());
    QVERIFY(child<QTableView>(view, "grdLines")->isVisible());
    // The total count is the sum of line quantities: ten lines of 2 and two of -2 give 20 - 4 =
    // 16.
    QCOMPARE(child<QLabel>(view, "lbl_TotalSaleCount")->text(), QStringLiteral("16"));
    QCOMPARE(child<QTableView>(view, "grdList")->model()->rowCount(), 12);
    snap(view, QStringLiteral("statistics_sales"));
    // the sale lines as a workbook, kept beside the pictures when they are asked for
    QTemporaryDir temp;
    const QByteArray shots = qgetenv("VTR_SCREENSHOT_DIR");
    const QString book = QDir(shots.isEmpty() ? temp.path() : QString::fromLocal8Bit(shots))
                             .filePath(QStringLiteral("statistics_lines.xls"));
    // An older workbook is removed first so the existence check below sees this export's file.
    QFile::remove(book);
    f.ui.fileAnswers.push_back(book);
    QTest::mouseClick(child<QPushButton>(view, "btnExportDetail"), Qt::LeftButton);
    // One line per sale gives twelve exported rows in the done message.
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("成功导出12条数据!"));
    QVERIFY(QFile::exists(book));

    // the charts as a picture, through the save dialog; a name without extension gets ".png"
    const QString chart = QDir(shots.isEmpty() ? temp.path() : QString::fromLocal8Bit(shots))
                              .filePath(QStringLiteral("statistics_charts"));
    // The dialog answer has no extension; the screen appends .png, so that is the file removed and
    // checked.
    QFile::remove(chart + QStringLiteral(".png"));
    f.ui.fileAnswers.push_back(chart);
    QTest::mouseClick(child<QPushButton>(view, "btnSaveChart"), Qt::LeftButton);
    QCOMPARE(f.ui.saveDialogs.last().title, QStringLiteral("保存图表"));
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("图表已保存到") + chart + QStringLiteral(".png"));
    const QImage picture(chart + QStringLiteral(".png"));
    QVERIFY(!picture.isNull());
    // The picture has the size of the widget that holds the day chart, so the whole chart area is
    // saved.
    QCOMPARE(picture.size(), child<QWidget>(view, "chartDays")->parentWidget()->size());
    // A folder that cannot be created under /proc makes the save fail, and the screen reports the
    // failure.
    f.ui.fileAnswers.push_back(QStringLiteral("/proc/no-such-folder/chart.png"));
    QTest::mouseClick(child<QPushButton>(view, "btnSaveChart"), Qt::LeftButton);
    QVERIFY(f.ui.lastMessage().startsWith(QStringLiteral("图表保存失败")));

    QTest::mouseClick(child<QRadioButton>(view, "rbAddQuery"), Qt::LeftButton);
    // Choosing recharges relabels the export button and hides the sale-lines export.
    QCOMPARE(child<QPushButton>(view, "btnExcel")->text(), QStringLiteral("导出充值记录"));
    QVERIFY(!child<QPushButton>(view, "btnExportDetail")->isVisible());
    QTest::mouseClick(child<QPushButton>(view, "btnCount"), Qt::LeftButton);
    QVERIFY(!child<QTableView>(view, "grdLines")->isVisible());
    // Events are processed so the layout gives the list the space the hidden lines grid left.
    QApplication::processEvents();
    // the recharges take the whole list area
    QVERIFY(child<QTableView>(view, "grdList")->height() >
            child<QWidget>(view, "grdList")->parentWidget()->height() * 3 / 4);
    QCOMPARE(child<QLabel>(view, "lbl_TotalAddCardMoney")->text(), QStringLiteral("6000.00"));
    snap(view, QStringLiteral("statistics_recharges"));
    view->close();
}

void TestGuiStatistics::dayLabelsAreReadable_data() {
    QTest::addColumn<int>("days");
    // Spans from one day to ninety, including both sides of one week.
    for (int days : {1, 2, 7, 8, 14, 31, 45, 62, 90})
        QTest::newRow(qPrintable(QStringLiteral("%1 days").arg(days))) << days;
}

// Each day label of the chart is drawn whole (not cut short) and apart from the others, for
// periods of one day to three months.
void TestGuiStatistics::dayLabelsAreReadable() {
    QFETCH(int, days);
    QtUi ui;
    AppFixture f;
    registerAppViews(ui);
    const QDate last = QDate::currentDate();
    const QDate first = last.addDays(1 - days);
    for (int i = 0; i < days; ++i) {
        // Each day gets one sale at 10:00 of amount 100 + i * 37 % 400, where % binds first: i =
        // 11 gives 100 + 7 = 107, so amounts stay between 100 and 499.
        const QString at = DateText::format(first.addDays(i).startOfDay().addSecs(10 * 3600));
        f.db().exec(
            QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                           "SaleInputDate, FCashAll, FCardAll) VALUES (0, ?, 1, ?, 0, ?, ?, ?, '0')"),
            {f.state.MyAdminID, 100 + i * 37 % 400, at, at, 100 + i * 37 % 400});
    }
    NoReceiptOutput receipts;
    TFTongji model(f.screens.context(), receipts);
    f.ui.showScreen(model, ShowMode::Modeless);
    QWidget* view = ui.viewFor(model);
    QVERIFY(view);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The range is set to exactly the seeded days before counting.
    model.dtpFrom.text = DateText::formatDate(first);
    model.dtpTo.text = DateText::formatDate(last);
    AppFixture::fire(model, model.btnCount);
    QApplication::processEvents();
    // The day series has one entry for each day of the range.
    QCOMPARE(int(model.daySeries().size()), days);

    auto* chart = child<QChartView>(view, "chartDays");
    const QList<QAbstractAxis*> axes = chart->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    // The single horizontal axis is treated as the category axis whose labels are compared below.
    auto* axis = static_cast<QCategoryAxis*>(axes.first());
    // the labels' items as the chart draws them, the visible ones
    const auto drawn = [&] {
        QList<QGraphicsTextItem*> items;
        // Axis labels are told apart as visible, non-empty text items with a parent that lie below
        // the plot area.
        for (QGraphicsItem* item : chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                text && text->isVisible() && text->parentItem() && !text->toPlainText().isEmpty() &&
                text->sceneBoundingRect().top() > chart->chart()->plotArea().bottom())
                items << text;
        return items;
    };
    const auto texts = [&] {
        QStringList out;
        for (const QGraphicsTextItem* t : drawn())
            out << t->toPlainText();
        out.sort();
        return out;
    };
    // Both sides are sorted, so drawing order does not matter, only that each label appears whole.
    const auto sortedLabels = [&] {
        QStringList out = axis->categoriesLabels();
        out.sort();
        return out;
    };
    // every label drawn whole, none cut short to "12-..."
    QTRY_COMPARE(texts(), sortedLabels());
    const QStringList labels = axis->categoriesLabels();
    // The last label is the range's last day in MM-dd form.
    QCOMPARE(labels.last(), last.toString(QStringLiteral("MM-dd")));
    // At least four labels, or one per day for shorter periods: 1 day needs 1, 2 need 2, 90 need 4
    // or more.
    QVERIFY2(labels.size() >= std::min(days, 4), qPrintable(labels.join(QLatin1Char(' '))));
    const QList<QGraphicsTextItem*> items = drawn();
    // Every pair of drawn labels is checked for overlapping scene rectangles.
    for (int a = 0; a < items.size(); ++a)
        for (int b = a + 1; b < items.size(); ++b)
            QVERIFY2(!items[a]->sceneBoundingRect().intersects(items[b]->sceneBoundingRect()),
                     qPrintable(items[a]->toPlainText() + QStringLiteral(" / ") + items[b]->toPlainText()));
    snap(view, QStringLiteral("statistics_%1days").arg(days));
    view->close();
}

// A QApplication is made first since the cases build real widgets.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestGuiStatistics tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_gui_statistics.moc"
