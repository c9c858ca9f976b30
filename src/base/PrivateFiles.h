#pragma once

#include <QFileDevice>
#include <QString>

// Files and folders that hold members' names, phones and addresses (the database, its -wal and
// -shm files, backups, receipts) are made readable by their owner only: files 0600, folders 0700.
class PrivateFiles {
public:
    static constexpr QFileDevice::Permissions FileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions FolderMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    // Creates an empty file with FileMode. False when it exists already or cannot be made.
    static bool create(const QString& path);
    // Makes a folder and any missing parent; each folder made here gets FolderMode, folders that
    // existed keep theirs. False when the folder cannot be made.
    static bool makeFolder(const QString& path);
    // True when the group or others have any right on the file.
    static bool openToOthers(const QString& path);
    // Takes the group's and others' rights from an existing file, with a warning on stderr. True
    // when the file was narrowed; false when it was private already, is missing, or cannot be changed
    // (that is warned about too).
    static bool narrow(const QString& path);
};
