#pragma once
// What a screen says when a settings file it writes could not be written
// (a program folder the user may not write to): the clerk is told that
// nothing was kept, and the day's log gets the system's reason.

#include <QString>

class Session;
namespace qvx {
class IniFile;
}

// Shows "<what> 저장하지 못하였습니다." with the file's name and logs the
// write's error.
void TellSettingsNotWritten(Session &session, const QString &what, const qvx::IniFile &file);
