#pragma once

#include <QString>
#include <QStringList>

// Where a run keeps its settings file and its data (the database, backups, PDF receipts).
//
// Run from a build or any folder of its own, the working directory holds both, as it always has:
// vantrel.ini and VTR_Member.dll there (tools/run.sh runs it in data/). Installed (the program
// sits in <prefix>/bin beside <prefix>/share/applications/vantrel-member.desktop), the settings go
// to the user's config folder and the data to the user's data folder:
//   ~/.config/vantrel-member/vantrel.ini   ~/.local/share/vantrel-member/
// --config, --database, and a vantrel.ini in the working directory or beside the program win.
class DataLocation {
public:
    QString settingsFile; // absolute
    QString dataFolder;   // absolute; the run's working directory
    QString databaseFile; // absolute, from --database; empty when the settings say
    bool userFolders = false;

    struct Folders {
        QString program; // the program's own folder
        QString working;
        QString userConfig; // the user's config and data locations (XDG)
        QString userData;
    };
    static DataLocation choose(const QStringList& arguments, const Folders& folders);
    // The folders of this machine and user.
    static Folders thisRun();

    // Makes the user's folders (0700) and a first settings file (0600) that points at the data;
    // checks the data folder can be written. Returns an error text naming the path, or empty.
    QString prepare() const;
};
