/*
 * Runs the restore through the real widgets offscreen. A backup holding two members is written,
 * then a third member is added, the application logs in, and the main window's restore button is
 * pressed. That press opens modal windows that run their own event loops, so a 50 ms timer looks
 * at whichever modal widget is in front and moves a step counter forward. Each press is queued so
 * that it returns to that loop. At the end the question must count two members, the login window
 * must be showing again, and the database must hold two members.
 */
#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "shell/DatabaseBackup.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using WidgetSteps::child;

// The restore on the real widgets, offscreen: the main window's "恢复", the file dialog, what the
// backup holds, the question, and the login window afterwards. With VTR_SCREENSHOT_DIR set, the
// chosen backup, the question and the closing message are saved as pictures.
class TestGuiRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreThroughTheWindows();

private:
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
};

void TestGuiRestore::restoreThroughTheWindows() {
    TestDatabase t;
    t.db().exec(QStringLiteral(
        "INSERT INTO User_Info (User_Card, User_Name) VALUES ('8001', '张三'), ('8002', '李四')"));
    QTemporaryDir folder;
    const QString file = folder.filePath(t.isServer() ? QStringLiteral("VTR_Backup_20261212_220000.bak")
                                                      : QStringLiteral("VTR_Backup_20261212_220000"));
    QCOMPARE(DatabaseBackup(t.db()).writeTo(file), QString());
    // This member is added after the backup, so after the restore two members remain, not three.
    t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('8003', '王五')"));
    t.db().close();

    Application app(t.config());
    AppScreens& s = app.screens();
    app.ui().showScreen(s.login(), ShowMode::Modeless);
    s.login().edtUserName.text = t.config().defaultOperatorName;
    s.login().edtUserPWD.text = t.config().defaultOperatorPassword;
    s.login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QWidget* mainView = app.ui().viewFor(s.main());
    QTRY_VERIFY(mainView->isVisible());

    // what the operator does, one window after the other; each press is queued, so that the
    // window it opens runs its own loop while this timer goes on ticking
    const auto press = [](QAbstractButton* b) {
        QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    };
    // The steps are: 0 restore window first seen, 1 file dialog awaited, 2 file chosen, 3 question
    // awaited, 4 closing message awaited, 5 done. Each handler checks the step, so a window that
    // is still in front on a later tick is not handled twice.
    int step = 0;
    QString question;
    QString done;
    QTimer hand;
    connect(&hand, &QTimer::timeout, this, [&] {
        QWidget* front = QApplication::activeModalWidget();
        if (!front)
            return;
        if (qEnvironmentVariableIsSet("VTR_TRACE"))
            qDebug("step %d: %s %s", step, front->metaObject()->className(), qPrintable(front->objectName()));
        if (front->objectName() == QLatin1String("TFrmRestoreDatabase")) {
            auto* ok = child<QPushButton>(front, "btnOk");
            // OK must be disabled before any file is chosen. In step 2 it is pressed only once it
            // becomes enabled, which may take several ticks.
            if (step == 0) {
                QVERIFY(!ok->isEnabled());
                step = 1;
                press(child<QPushButton>(front, "BtnBrowse"));
            } else if (step == 2 && ok->isEnabled()) {
                snap(front, "TFrmRestoreDatabase_chosen");
                step = 3;
                press(ok);
            }
        } else if (auto* dialog = qobject_cast<QFileDialog*>(front); dialog && step == 1) {
            step = 2;
            dialog->selectFile(file);
            // as the operator would: the file's name typed, then Enter
            auto* name = child<QLineEdit>(dialog, "fileNameEdit");
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(front)) {
            if (step == 3 && box->button(QMessageBox::Yes)) {
                question = box->text();
                snap(box, "TFrmRestoreDatabase_confirm");
                step = 4;
                press(box->button(QMessageBox::Yes));
            } else if (step == 4) {
                done = box->text();
                snap(box, "TFrmRestoreDatabase_done");
                step = 5;
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
            } else {
                QFAIL(qPrintable(QStringLiteral("unexpected message: ") + box->text()));
            }
        }
    });
    hand.start(50);
    // This call returns only after the restore window and every dialog it opened have closed,
    // because each runs its own loop inside it.
    s.main().fire(QStringLiteral("tbRestore"), ScreenModel::Event::Click);
    hand.stop();

    QCOMPARE(step, 5);
    QVERIFY2(question.contains(QStringLiteral("会员：2 人")), qPrintable(question));
    QVERIFY2(done.startsWith(QStringLiteral("恢复成功！")), qPrintable(done));
    QTRY_VERIFY(app.ui().viewFor(s.login())->isVisible());
    QVERIFY(!mainView->isVisible());
    QCOMPARE(app.database().scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt(), 2);
    // the set-aside schema of the server is this test's to drop
    if (t.isServer())
        app.database().execFixed(
            QStringLiteral("DROP SCHEMA %1_before_restore_%2 CASCADE")
                .arg(t.config().schema, done.section(QStringLiteral("_before_restore_"), 1).left(14)));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Keeps the application running while windows are hidden and shown in turn.
    QApplication::setQuitOnLastWindowClosed(false);
    // A nonzero code from TestDatabase::skipCode is returned as the exit code without running the
    // test.
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestGuiRestore tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_restore.moc"
