#include "platform/ProgramUsage.h"

#include <cstdio>

namespace qvx {

namespace {

// The options the application object takes for itself, given with one dash
// or two.
const char *const WindowSystemOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle", "qwindowicon",
    "session",  "display",            "geometry",      "title",  "name",            "style",       "stylesheet"};
const char *const WindowSystemFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

// The option's name without its dashes when it is one of the window
// system's; empty otherwise.
QString windowSystemName(const QString &argument)
{
    if (!argument.startsWith(u'-'))
        return QString();
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

template <std::size_t N> bool isWindowSystemOption(const QString &argument, const char *const (&names)[N])
{
    const QString name = windowSystemName(argument);
    for (const char *known : names)
        if (name == QLatin1String(known))
            return true;
    return false;
}

void write(std::FILE *to, const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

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

QString UnknownArgument(const QStringList &arguments, const QStringList &withValue)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // What follows "--" is no option, and the programs take nothing else.
        if (a == QLatin1String("--"))
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        const bool takesValue =
            withValue.contains(a)
            || isWindowSystemOption(a, WindowSystemOptionsWithValue);
        if (takesValue) {
            if (++i >= arguments.size())
                return a;
            continue;
        }
        if (isWindowSystemOption(a, WindowSystemFlags)
            || windowSystemName(a).startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        const qsizetype joined = a.indexOf(u'=');
        if (joined > 0 && withValue.contains(a.left(joined)))
            continue;
        return a;
    }
    return QString();
}

void PrintUsage(const QString &usage) { write(stdout, usage); }

int AnswerArguments(int argc, char *argv[], const QStringList &withValue, const QString &usage)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (AsksForUsage(arguments)) {
        PrintUsage(usage);
        return 0;
    }
    const QString unknown = UnknownArgument(arguments, withValue);
    if (unknown.isNull())
        return -1;
    write(stderr, QStringLiteral("알 수 없는 인수입니다: %1\n\n%2").arg(unknown, usage));
    return 2;
}

} // namespace qvx
