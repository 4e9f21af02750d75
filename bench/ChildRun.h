#pragma once
// One benchmark case run as a program of its own, for figures that are that case's alone.
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// Runs program with args, waits at most limitMs, and returns what its output's "RESULT " line
// says. Empty, with a line about what went wrong on standard error naming the case as what,
// when the program fails, ends badly, takes too long or prints no result.
std::optional<std::string> ChildResultLine(
    const QString& program, const QStringList& args, int limitMs, const std::string& what);
