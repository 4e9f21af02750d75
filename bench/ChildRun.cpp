/*
 * Waits for the child to end cleanly within the limit, then searches its collected standard output
 * for the marker; error output passes straight through.
 */
#include "bench/ChildRun.h"

#include <QProcess>

#include <cstdio>

std::optional<std::string> ChildResultLine(
    const QString& program, const QStringList& args, int limitMs, const std::string& what)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, args);
    if (!child.waitForFinished(limitMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "case %s failed\n", what.c_str());
        child.kill();
        child.waitForFinished(1000);
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype at = output.indexOf(QStringLiteral("RESULT "));
    if (at < 0) {
        std::fprintf(stderr, "case %s printed no result\n", what.c_str());
        return std::nullopt;
    }
    // Skips the 7 characters of "RESULT " and stops at the newline: "RESULT a=1", followed by more
    // lines, gives "a=1".
    return output.mid(at + 7).section(QLatin1Char('\n'), 0, 0).toStdString();
}
