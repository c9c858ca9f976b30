/*
 * Runs the reader program on one workbook path and collects everything it writes to standard
 * output, under one deadline that covers starting, reading and ending. Output past the byte cap,
 * or the deadline running out, kills the child. A crash, a non-zero exit or output that
 * WorkbookStream::decode rejects all give the same damaged-file message. A well-formed refusal
 * reaches the caller as the error.
 */
#include "xls/WorkbookProcess.h"

#include "xls/WorkbookStream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
QString damaged() {
    return QStringLiteral("读取.xls文件时出错，文件可能已经损坏，不能导入。请在Excel或WPS中打开它，"
                          "另存为.xls或CSV文件后再导入。");
}

WorkbookProcess::Result failed(const QString& message) {
    WorkbookProcess::Result result;
    result.error = message;
    return result;
}

// The unbounded wait after kill means the child has ended before the QProcess is destroyed or a
// message is returned.
void stop(QProcess& child) {
    child.kill();
    child.waitForFinished(-1);
}
} // namespace

QString WorkbookProcess::defaultProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString name = QLatin1String(kProgramName);
    // The libexec directory beside the program's bin directory is tried before the program's own
    // directory.
    const QStringList candidates{here.filePath(QStringLiteral("../libexec/vantrel-member/") + name),
                                 here.filePath(name)};
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    // When neither candidate is executable, the installed path is returned, so the start-failure
    // message names where the reader belongs.
    return QDir::cleanPath(candidates.first());
}

WorkbookProcess::Result WorkbookProcess::read(const QString& path, const Options& options) {
    const QString program = options.program.isEmpty() ? defaultProgram() : options.program;
    QProcess child;
    child.setProgram(program);
    child.setArguments({path});
    child.setStandardInputFile(QProcess::nullDevice());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel); // a crash report goes to our stderr
    // One deadline for the whole run: time spent starting is taken from the time left for reading
    // and ending.
    const QDeadlineTimer deadline(std::chrono::seconds(options.seconds));
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(static_cast<int>(deadline.remainingTime())))
        return failed(QStringLiteral("不能读取.xls文件：读取程序%1无法启动（%2），请重新安装本软件。")
                          .arg(QDir::toNativeSeparators(program), child.errorString()));

    QByteArray output;
    for (;;) {
        // Output is drained before the exit check, so bytes the child wrote just before ending are
        // not lost.
        output += child.readAllStandardOutput();
        // The message rounds the cap down to whole megabytes, with a floor of 1: the default 512
        // MiB reads 512, and a cap of 100000 bytes reads 1.
        if (output.size() > options.maxOutputBytes) {
            stop(child);
            return failed(QStringLiteral("文件的内容太多（读出的文字超过%1MB），不能导入。")
                              .arg(std::max<qint64>(1, options.maxOutputBytes / (1024 * 1024))));
        }
        if (child.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            stop(child);
            return failed(
                QStringLiteral("读取.xls文件超过%1秒还没有完成，文件可能已经损坏，不能导入。请在Excel或WPS中"
                               "打开它，另存为.xls或CSV文件后再导入。")
                    .arg(options.seconds));
        }
        // false once the child has closed its output; then it only has to end
        if (!child.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            child.waitForFinished(static_cast<int>(deadline.remainingTime()));
    }
    // A crash or a non-zero exit is treated as damage even when the output looks complete.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return failed(damaged());
    std::optional<WorkbookStream::Sheet> sheet = WorkbookStream::decode(output);
    if (!sheet)
        return failed(damaged());
    Result result;
    result.rows = std::move(sheet->rows);
    // A refusal arrives with no rows, so the result carries only the child's own message.
    result.error = std::move(sheet->refusal);
    return result;
}
