#include "core/screens/CoreScreens.h"
#include "core/screens/Startup.h"
#include "inquiries/screens/InquiryScreens.h"
#include "liquor/screens/LiquorScreens.h"
#include "platform/ProgramDir.h"
#include "platform/ProgramUsage.h"
#include "platform/Prompt.h"
#include "transfers/screens/TransferScreens.h"

#include <QApplication>

// QUVEX_CLIENT [--home DIR]
int main(int argc, char *argv[])
{
    const int answered = qvx::AnswerArguments(
        argc, argv, {QStringLiteral("--home")},
        QStringLiteral("사용법: QUVEX_CLIENT [--home 폴더]\n"
                       "\n"
                       "  --home 폴더   config.ini, remote.ini와 log, send, data 폴더가 있는 프로그램 폴더\n"
                       "                (기본: 환경 변수 QUVEX_HOME, 없으면 실행 파일이 있는 폴더)\n"
                       "  -h, --help    이 사용법을 보이고 끝냅니다."));
    if (answered >= 0)
        return answered;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QUVEX_CLIENT"));
    qvx::ProgramDir::applyArguments(app.arguments());
    qvx::MessageBoxPrompt messageBoxes;
    qvx::Prompt::install(&messageBoxes);

    registerCoreScreens();
    registerTransferScreens();
    registerInquiryScreens();
    registerLiquorScreens();

    StartupController startup;
    if (!startup.run())
        return 0; // login cancelled
    return app.exec();
}
