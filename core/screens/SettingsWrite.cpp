#include "core/screens/SettingsWrite.h"

#include "core/DayLog.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"

#include <QFileInfo>

void TellSettingsNotWritten(Session &session, const QString &what, const qvx::IniFile &file)
{
    const QString name = QFileInfo(file.fileName()).fileName();
    WriteLog(session, name + QStringLiteral(" 쓰기 실패 : ") + file.errorString());
    qvx::Prompt::instance().message(what + QStringLiteral(" 저장하지 못하였습니다.\r\r") + name
                                    + QStringLiteral(" 파일에 쓸 수 없습니다. 관리자에게 문의하시기 바랍니다."));
}
