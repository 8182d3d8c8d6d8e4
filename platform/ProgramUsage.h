#pragma once
// What a program says when asked how it is started: "-h" or "--help" prints
// its usage on standard output before any window opens, and the program ends;
// an argument it does not know prints what was not understood and the usage
// on standard error, and the program ends with a failure.

#include <QString>
#include <QStringList>

namespace qvx {

// True when the arguments (the program's name first) ask for the usage.
bool AsksForUsage(const QStringList &arguments);
// The first argument (the program's name first) that is none the program
// knows: its own options `withValue`, each followed by its value or joined
// to it with '=', and the window system's own options (-platform NAME,
// -style NAME, -reverse, ...). Empty when all are known; an option whose
// value is missing is given itself.
QString UnknownArgument(const QStringList &arguments, const QStringList &withValue);
// Writes the usage, a line end added, to standard output.
void PrintUsage(const QString &usage);

// Answers main's own arguments before the application object exists (so
// that no display is needed): 0 when the usage was asked for and printed, 2
// when an argument was not understood (said, with the usage, on standard
// error), -1 when the program goes on.
int AnswerArguments(int argc, char *argv[], const QStringList &withValue, const QString &usage);

} // namespace qvx
