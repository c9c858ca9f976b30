/*
 * Checks the text DbError gives to the error box. The database's text comes first and the driver's
 * text second, joined by a newline, and noAnswerText() stands in when both are blank.
 */
#include "db/DbError.h"

#include <QSqlError>
#include <QTest>

// The error box shows DbError::text(): it is never empty, whatever the driver gave.
class TestDbError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textOfAnError_data() {
        QTest::addColumn<QString>("databaseText");
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("database's text") << "ERROR: x" << "" << "ERROR: x";
        QTest::newRow("driver's text") << "" << "Unable to execute" << "Unable to execute";
        QTest::newRow("both") << "ERROR: x" << "Unable to execute" << "ERROR: x\nUnable to execute";
        QTest::newRow("none") << "" << "" << DbError::noAnswerText();
        // Text made only of whitespace counts as empty.
        QTest::newRow("blanks") << "  " << "\n" << DbError::noAnswerText();
    }
    void textOfAnError() {
        QFETCH(QString, databaseText);
        QFETCH(QString, driverText);
        QFETCH(QString, shown);
        // Qt's QSqlError takes the driver text first and the database text second.
        QCOMPARE(DbError(QSqlError(driverText, databaseText), QString()).text(), shown);
    }
    void plainTextIsKept() {
        QCOMPARE(DbError(QStringLiteral("a transaction is already open")).text(),
                 QStringLiteral("a transaction is already open"));
        // An empty plain message also falls back to noAnswerText().
        QCOMPARE(DbError(QString()).text(), DbError::noAnswerText());
    }
};

QTEST_GUILESS_MAIN(TestDbError)
#include "tst_dberror.moc"
