#pragma once
// The command line of quillon-discdb.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

struct DiscDbRequest {
    enum class Command { List, Show, Export, Import, Help };
    Command command = Command::Help;
    QString directory; // ends in '/'; empty means the player's own
    int32_t key = 0;
    std::optional<int> tracks;
};

// A text to show with the usage when the arguments make no sense.
struct DiscDbUsageError {
    QString text;
};

// arguments without the program name.
std::variant<DiscDbRequest, DiscDbUsageError> parseDiscDbArguments(const QStringList& arguments);

QString discDbUsage();
