#include "app/command_line.h"

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    QStringList rest;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--image") && i + 1 < arguments.size())
            result.images.append(arguments[++i]);
        else if (a.startsWith(QLatin1String("--image=")))
            result.images.append(a.mid(8));
        else
            rest.append(a);
    }
    result.playerArguments = rest.join(QLatin1Char(' '));
    return result;
}
