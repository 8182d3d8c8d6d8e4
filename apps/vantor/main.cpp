#include "controls/panels/KitWindowFit.h"
#include "platform/ProgramLook.h"
#include "platform/ProgramUsage.h"
#include "platform/Prompt.h"
#include "tool/Tt_frm.h"

#include <QApplication>
#include <QLineEdit>

// Vantor [--server HOST[:PORT]] (or --server=HOST[:PORT])
// --server fills in the server address; the connection is made with "검 색".
int main(int argc, char *argv[])
{
    const int answered = qvx::AnswerArguments(
        argc, argv, {QStringLiteral("--server")},
        QStringLiteral("사용법: Vantor [--server 주소[:포트]]\n"
                       "\n"
                       "  --server 주소[:포트]   서버 주소 칸에 미리 넣을 서버 (접속은 \"검 색\"으로 합니다)\n"
                       "  -h, --help             이 사용법을 보이고 끝냅니다."));
    if (answered >= 0)
        return answered;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vantor"));
    qvx::ApplyProgramLook();
    KitFitDialogsToScreen();
    qvx::MessageBoxPrompt messageBoxes;
    qvx::Prompt::install(&messageBoxes);

    Tt_frm t_frm;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString server;
        if (args[i] == QLatin1String("--server") && i + 1 < args.size())
            server = args[i + 1];
        else if (args[i].startsWith(QLatin1String("--server=")))
            server = args[i].mid(9);
        if (!server.isEmpty())
            t_frm.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(server);
    }
    t_frm.show();
    return app.exec();
}
