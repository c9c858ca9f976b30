/*
 * Checks that Qt's own interface texts come out in Chinese after QtTranslations::install is given
 * an English locale. initTestCase installs the catalogues into the running application once, and
 * the later tests rely on that. standardButtons builds one message box per standard button and
 * rejects both the plain English caption and any text without Chinese. fileDialog opens Qt's
 * non-native save dialog and checks its file-name label and every button. hasChinese decides by
 * searching for any Han-script character.
 */
#include "ui/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Qt's own texts speak Chinese whatever the system's language: the standard buttons of the
// message boxes and the file dialogs. With VTR_SCREENSHOT_DIR set, the file dialog is saved there.
class TestGuiQtTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void standardButtons_data();
    void standardButtons();
    void fileDialog();
};

namespace {
bool hasChinese(const QString& text) {
    // Compiled once and shared by every call.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}
} // namespace

void TestGuiQtTexts::initTestCase() {
    // an English system: Chinese is still installed, and wins
    const QStringList installed = QtTranslations::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
    // install returns the names of the catalogues it loaded, and zh_CN must be among them even
    // though the locale asked for is English.
    QVERIFY2(installed.contains(QStringLiteral("zh_CN")),
             "Qt's Chinese catalogue was not found (package qt6-translations-l10n)");
}

void TestGuiQtTexts::standardButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("english");
    // Each row pairs a standard button with its English caption, ampersands included, which the
    // button must not show.
    QTest::newRow("OK") << int(QMessageBox::Ok) << "OK";
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "Cancel";
    QTest::newRow("Yes") << int(QMessageBox::Yes) << "&Yes";
    QTest::newRow("No") << int(QMessageBox::No) << "&No";
}

void TestGuiQtTexts::standardButtons() {
    QFETCH(int, button);
    QFETCH(QString, english);
    QMessageBox box(QMessageBox::Question, QStringLiteral("标题"), QStringLiteral("正文"),
                    QMessageBox::StandardButton(button));
    const QString text = box.button(QMessageBox::StandardButton(button))->text();
    QVERIFY2(text != english && hasChinese(text), qPrintable(text));
}

void TestGuiQtTexts::fileDialog() {
    // the dialog QtUi opens on this platform is Qt's own: its captions come from the catalogue
    QFileDialog dialog(nullptr, QStringLiteral("另存为"), QDir::tempPath(), QStringLiteral("Excel 文件 (*.xls)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Without this option a platform dialog could open, and it would have no fileNameLabel or
    // buttonBox children to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(QStringLiteral("会员管理_20261213.xls"));
    dialog.show();
    // Waiting until the window is exposed lets the later grab draw a laid-out dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* fileNameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(fileNameLabel);
    QVERIFY2(hasChinese(fileNameLabel->text()), qPrintable(fileNameLabel->text()));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    for (const QAbstractButton* b : buttons->buttons())
        QVERIFY2(hasChinese(b->text()), qPrintable(b->text()));
    const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        dialog.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("filedialog.png")));
}

int main(int argc, char* argv[]) {
    // These tests build widgets and use no database, so main has no skip check.
    QApplication app(argc, argv);
    TestGuiQtTexts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_qttexts.moc"
