#include "app/Application.h"
#include "app/DataLocation.h"
#include "base/AppVersion.h"
#include "base/ShellTexts.h"
#include "ui/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {
// --help and --version answer on the terminal, where there may be no display to start a window on
bool asksForText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version")
            return true;
    }
    return false;
}

void nameApplication() {
    QCoreApplication::setApplicationName(ShellTexts::ApplicationName);
    QCoreApplication::setApplicationVersion(AppVersion::text());
}
} // namespace

int main(int argc, char* argv[]) {
    if (asksForText(argc, argv)) {
        QCoreApplication core(argc, argv);
        nameApplication();
        const DataLocation location =
            DataLocation::choose(QCoreApplication::arguments(), DataLocation::thisRun());
        DbConfig::fromCommandLine(QCoreApplication::arguments(), location.settingsFile); // prints, ends
        return 0;
    }
    QApplication app(argc, argv);
    nameApplication();
    QtTranslations::install(app);
    QApplication::setQuitOnLastWindowClosed(
        false); // the program ends by its own rules, not by a hidden splash
    const DataLocation location = DataLocation::choose(QApplication::arguments(), DataLocation::thisRun());
    if (const QString error = location.prepare(); !error.isEmpty()) {
        QMessageBox::critical(nullptr, ShellTexts::ApplicationName, error);
        return 1;
    }
    // relative paths in the settings (the database file, backups, receipts/) are the data folder's
    QDir::setCurrent(location.dataFolder);
    DbConfig config = DbConfig::fromCommandLine(QApplication::arguments(), location.settingsFile);
    if (!location.databaseFile.isEmpty())
        config.filePath = location.databaseFile;
    Application application(config);
    application.start();
    return QApplication::exec();
}
