/*
 * Drives the export chooser and the progress window on real Qt widgets. chooserWindow builds the
 * chooser's view through the registered app views and checks its title, window flags and buttons,
 * saving a picture when VTR_SCREENSHOT_DIR is set. progressWindowCanBeCancelled checks that
 * setProgress reports true while the dialog runs, false once it is cancelled, and true again after
 * endProgress removes the dialog.
 */
#include "AppFixture.h"
#include "app/AppViews.h"
#include "reports/TFrmExcelOption.h"
#include "ui/QtUi.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The chooser's window and the progress window on real widgets, offscreen.
class TestGuiExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooserWindow();
    void progressWindowCanBeCancelled();
};

void TestGuiExport::chooserWindow() {
    QtUi ui; // outlives the screens, whose views it holds
    AppFixture f;
    registerAppViews(ui);
    auto& chooser = f.screen<TFrmExcelOption>("TFrmExcelOption");
    QWidget* view = ui.viewFor(chooser);
    QVERIFY(view);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->windowTitle(), QStringLiteral("导出Excel"));
    QVERIFY(view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto* sale = view->findChild<QPushButton*>(QStringLiteral("btnSale"));
    const auto* detail = view->findChild<QPushButton*>(QStringLiteral("btnSaleDetail"));
    QVERIFY(sale && detail);
    QCOMPARE(sale->text(), QStringLiteral("导出销售主表数据"));
    QCOMPARE(detail->text(), QStringLiteral("导出销售明细数据"));
    // The button is at least as wide as its text needs.
    QVERIFY(sale->width() >= sale->sizeHint().width());
    const QPoint centre = view->frameGeometry().center();
    // The window's centre lies within two pixels of the centre of the available screen area.
    QVERIFY((centre - view->screen()->availableGeometry().center()).manhattanLength() <= 2);
    if (const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR"); !dir.isEmpty())
        view->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("excel_option.png")));
    view->close();
}

void TestGuiExport::progressWindowCanBeCancelled() {
    QtUi ui;
    ui.beginProgress(QStringLiteral("正在导出Excel文件..."), 1000);
    QProgressDialog* dialog = ui.progressDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->maximum(), 1000);
    QVERIFY(ui.setProgress(100));
    QCOMPARE(dialog->value(), 100);
    dialog->cancel(); // the operator's click on "取消"
    QVERIFY(!ui.setProgress(200));
    ui.endProgress();
    QVERIFY(!ui.progressDialog());
    QVERIFY(ui.setProgress(300)); // without a window the work runs on
}

// A QApplication is made before the test object because both cases create widgets.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestGuiExport tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_gui_export.moc"
