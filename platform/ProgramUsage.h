#pragma once
// What a program says when asked how it is started: "-h" or "--help" prints
// its usage on standard output before any window opens, and the program ends.

#include <QString>
#include <QStringList>

namespace qvx {

// True when the arguments (the program's name first) ask for the usage.
bool AsksForUsage(const QStringList &arguments);
// The same on main's own arguments, read before the application object
// exists (so that no display is needed to print the usage).
bool AsksForUsage(int argc, char *argv[]);
// Writes the usage, a line end added, to standard output.
void PrintUsage(const QString &usage);

} // namespace qvx
