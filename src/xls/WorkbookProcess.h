#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads a .xls workbook in a child process (the program vtr-read-workbook), so that a damaged
// file which breaks FreeXL takes down the child and never the till. The child gets a time limit
// and a limit on what it may write; a crash, a failed exit, a time-out or output that breaks the
// framing (WorkbookStream) become a message for the operator. The child's own refusals (a
// formula cell, a password, a file that is no workbook) reach the operator as it wrote them.
class WorkbookProcess {
public:
    struct Options {
        QString program; // empty: the installed one, see defaultProgram()
        int seconds = 60;
        qint64 maxOutputBytes = 512LL * 1024 * 1024;
    };
    struct Result {
        QList<QStringList> rows;
        QString error; // empty when the workbook was read
    };

    static Result read(const QString& path, const Options& options);
    static Result read(const QString& path) { return read(path, Options()); }

    // Where the child is: installed, /usr/libexec/vantrel-member/ beside /usr/bin; in the build
    // tree, build/libexec/vantrel-member/ (found the same way from tests/, bench/ and fuzz/) or a
    // link beside the program.
    static QString defaultProgram();

    static constexpr const char* kProgramName = "vtr-read-workbook";
};
