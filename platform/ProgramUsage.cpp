#include "platform/ProgramUsage.h"

#include <cstdio>

namespace qvx {

bool AsksForUsage(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("-?"))
            return true;
        // What follows "--" is no option.
        if (a == QLatin1String("--"))
            break;
    }
    return false;
}

bool AsksForUsage(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return AsksForUsage(arguments);
}

void PrintUsage(const QString &usage)
{
    const QByteArray text = (usage + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace qvx
