// vtr-read-workbook FILE: reads a .xls workbook through FreeXL and writes its rows, or the reason it
// is refused, to stdout in WorkbookStream's framing; the program (WorkbookProcess) runs it as a
// child process, so that a file which breaks FreeXL breaks only this process. Exit status 0 when
// the whole stream was written, 2 when called wrongly or stdout cannot be written.
//
// For the tests only, VTR_READ_WORKBOOK_FAULT makes it fail the ways a damaged file can make it:
// "crash" (killed by a signal), "hang" (never ends), "exit" (a failed exit status) or "cut" (the
// stream ends in the middle, with status 0).
#include "xls/WorkbookStream.h"
#include "xls/XlsSheetReader.h"

#include <QBuffer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vtr-read-workbook FILE.xls\n");
        return 2;
    }
    const QByteArray fault = qgetenv("VTR_READ_WORKBOOK_FAULT");
    if (fault == "crash")
        std::raise(SIGSEGV);
    if (fault == "hang")
        for (;;)
            QThread::sleep(60);
    if (fault == "exit")
        return 3;

    const XlsSheetReader::Result sheet = XlsSheetReader::read(QFile::decodeName(argv[1]));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    if (fault == "cut") {
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        WorkbookStream::writeRows(whole, sheet.rows);
        out.write(whole.data().left(whole.data().size() / 2));
        return 0;
    }
    const bool written = sheet.error.isEmpty() ? WorkbookStream::writeRows(out, sheet.rows)
                                               : WorkbookStream::writeRefusal(out, sheet.error);
    return written && out.flush() ? 0 : 2;
}
