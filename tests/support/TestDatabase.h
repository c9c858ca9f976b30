#pragma once

#include "db/Database.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

// A fresh database for one test: an SQLite file in a temporary folder, or, when the suite runs on
// PostgreSQL (VTR_TEST_DB=pgsql, server in VTR_TEST_PGSQL), a schema of its own on that server,
// dropped afterwards. The Database object is made unopened; db() opens it on first use.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    const DbConfig& config() const { return config_; }
    Database& unopened() { return *db_; }
    Database& db();
    bool isServer() const { return config_.kind == DbKind::Server; }

    static bool serverRequested();
    static std::optional<DbConfig> serverConfig();
    // 77 (skipped) when the server run was asked for and no server was given, else 0.
    static int skipCode();

private:
    QTemporaryDir dir_;
    DbConfig config_;
    std::unique_ptr<Database> db_;
};
