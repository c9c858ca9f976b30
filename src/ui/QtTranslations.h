#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// Qt's own texts — the standard buttons of every message box (确定, 取消, 是, 否), file dialogs,
// the line edit's context menu — in the interface's language. Qt's catalogues for the system's
// language are installed first, then Chinese (zh_CN), which the interface speaks and which wins
// where both have a text. Needs the package qt6-translations-l10n; without it Qt speaks English.
class QtTranslations {
public:
    // Installs the catalogues into the application; returns the locales that were found.
    static QStringList install(QCoreApplication& app, const QLocale& system = QLocale::system());
};
