#include "app/Application.h"
#include "base/ShellTexts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ShellTexts::ApplicationName);
    QApplication::setQuitOnLastWindowClosed(
        false); // the program ends by its own rules, not by a hidden splash
    Application application(DbConfig::fromCommandLine(QApplication::arguments()));
    application.start();
    return QApplication::exec();
}
