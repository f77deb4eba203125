#pragma once
// Our own options come out of the command line; what remains is the command
// line the player examines ("/play", "/play D:\Track05.cda").
#include <QString>
#include <QStringList>

struct CommandLine {
    QStringList images; // --image PATH, in order
    QString playerArguments;
};

CommandLine ParseCommandLine(const QStringList& arguments);
