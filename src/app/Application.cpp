#include "app/Application.h"

#include "app/AppViews.h"
#include "shell/Tmorvane.h"

#include <QCommandLineParser>
#include <QSettings>

DbConfig Application::configFromArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Settings file (default: vantrel.ini in the working directory)."),
                                          QStringLiteral("path"), QStringLiteral("vantrel.ini"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("The SQLite database file to use."),
                                            QStringLiteral("path"));
    parser.addOption(configOption);
    parser.addOption(databaseOption);
    parser.process(arguments);

    QSettings settings(parser.value(configOption), QSettings::IniFormat);
    DbConfig config = DbConfig::fromSettings(settings);
    if (parser.isSet(databaseOption)) {
        config.kind = DbKind::File;
        config.filePath = parser.value(databaseOption);
    }
    return config;
}

Application::Application(const DbConfig& config) : db_(config)
{
    registerAppViews(ui_);
    screens_ = std::make_unique<AppScreens>(db_, state_, ui_);
}

Application::~Application()
{
    screens_.reset();
}

void Application::start() { ui_.showScreen(screens_->splash(), ShowMode::Modeless); }
