/*
 * Creates files and folders with owner-only rights and narrows files found open to others. The
 * masks below split permissions into the owner's part, which narrow keeps, and the group's and
 * others' part, which openToOthers tests.
 */
#include "base/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
constexpr QFileDevice::Permissions OthersRights = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions OwnerRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
} // namespace

bool PrivateFiles::create(const QString& path) {
    QFile f(path);
    // NewOnly makes the open fail when the file already exists, so an existing file is left
    // untouched and false is returned.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, FileMode))
        return false;
    f.close();
    // the mode given at creation passes through the umask, which can only take rights away
    return true;
}

bool PrivateFiles::makeFolder(const QString& path) {
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    // Walks up from the target and collects each folder that does not exist yet, so only those get
    // FolderMode after mkpath. For example, with /a existing, /a/b/c yields /a/b and /a/b/c. The
    // walk stops at the root, whose parent is itself.
    for (QString p = target; !p.isEmpty() && !QFileInfo::exists(p);) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            break;
        p = parent;
    }
    if (!QDir().mkpath(target))
        return false;
    for (const QString& made : missing)
        QFile::setPermissions(made, FolderMode);
    return true;
}

bool PrivateFiles::openToOthers(const QString& path) {
    return QFileInfo::exists(path) && (QFile::permissions(path) & OthersRights);
}

bool PrivateFiles::narrow(const QString& path) {
    if (!openToOthers(path))
        return false;
    const QFileDevice::Permissions own = QFile::permissions(path) & OwnerRights;
    if (!QFile::setPermissions(path, own)) {
        qWarning("%s can be read by other users and its rights cannot be narrowed", qPrintable(path));
        return false;
    }
    qWarning("%s could be read by other users; it is now readable by its owner only", qPrintable(path));
    return true;
}
