/*
 * Loads Qt's "qt" catalogues from Qt's translations folder for the system locale and then for
 * zh_CN, and installs each one that is found. Because Qt searches the last installed catalogue
 * first, the Chinese texts win.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QStringList QtTranslations::install(QCoreApplication& app, const QLocale& system) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList installed;
    // the last installed is searched first
    for (const QLocale& locale : {system, QLocale(QLocale::Chinese, QLocale::China)}) {
        // On a zh_CN system the second pass finds the name already installed and skips it, so the
        // catalogue is not loaded twice.
        if (installed.contains(locale.name()))
            continue;
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            installed << locale.name();
        } else {
            // A catalogue that is not found is deleted and is left out of the returned list.
            delete translator;
        }
    }
    return installed;
}
