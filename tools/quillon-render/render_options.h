#pragma once
// The command line of quillon-render, parsed without side effects.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct RenderOptions {
    enum class Kind { Lcd, Board, Sheet };
    Kind kind = Kind::Lcd;
    QString caption;
    int width = 100;
    int height = 29;
    int borderStyle = 0;
    int appearance = 0;
    int autoSize = 0;
    int alignment = 1;
    bool unlit = false;
    std::optional<int32_t> fore;
    std::optional<int32_t> back;
    int effect = 1;
    int steps = 0;
    int scrollAmount = 0;
    bool grid = true;
    QString sheetName; // for Kind::Sheet: lcd, grid or nogrid
    QString output;
};

// Fills options from the arguments after the program name; on failure returns
// false and says why in *error (error may be null).
bool parseRenderOptions(const QStringList& arguments, RenderOptions& options, QString* error);

extern const char* const kRenderUsage;
