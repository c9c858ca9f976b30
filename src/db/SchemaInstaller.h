#pragma once

#include <QString>

class Database;

// Creates the tables, views and starting rows of a new database and migrates an existing one.
// The SQL ships as resources (:/db/<engine>/...), so tests run exactly what the application runs.
class SchemaInstaller {
public:
    static constexpr int kCurrentVersion = 10;

    explicit SchemaInstaller(Database& db);

    // A database without any table is installed; one with tables is migrated up to kCurrentVersion.
    void prepare();
    bool isEmpty();
    int version();

private:
    QString engineFolder() const;
    void runScript(const QString& resourcePath);
    void install();
    void migrate();

    Database& db_;
};
