#pragma once

#include <QDateTime>
#include <QString>

// What a backup file holds, as the restore shows it before asking.
struct BackupContents {
    QDateTime made;  // when the file was written
    int version = 0; // its schema version (0: made before versions were kept)
    qint64 members = 0;
    qint64 sales = 0;
    QString lastSale; // the latest sale's date, ISO 8601; empty without sales
};
