/*
 * Turns quillon-render's arguments into a RenderOptions. The first argument picks the display
 * kind. The remaining arguments are then read left to right: --unlit and --nogrid are flags, every
 * other option takes the next argument as its value, and anything not starting with "--" is kept
 * as a positional that names the output file, or for sheet the sheet name followed by the file.
 * Fields that no option sets keep their defaults from the struct. Options that don't apply to the
 * chosen kind are still accepted and stored. Every refusal goes through refuse, which returns
 * false so main can print kRenderUsage and exit with 2.
 */
#include "tools/quillon-render/render_options.h"

#include "state/setting_values.h"

// Printed by main right after the line that says why the arguments were refused.
const char* const kRenderUsage =
    "usage:\n"
    "  quillon-render lcd --caption TEXT --width W --height H [--border none|flat|3d]\n"
    "                 [--autosize 0|1|2] [--align 0|1|2] [--unlit] [--fore COLOUR] [--back COLOUR] OUT.png\n"
    "  quillon-render board --caption TEXT --width W [--border none|flat|3d] [--effect N] [--steps N]\n"
    "                 [--scroll-amount N] [--nogrid] [--fore COLOUR] [--back COLOUR] OUT.png\n"
    "  quillon-render sheet lcd|grid|nogrid OUT.png\n"
    "COLOUR is decimal or &H hexadecimal, blue-green-red (&HFF is red).\n";

namespace {

// The value is overwritten even when the text is not a number (toInt gives 0). Callers only use it
// after ok is true, because the range tests follow with &&.
bool parseInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// Larger pictures are no display the player could show.
constexpr int kMaxSide = 10000;

// Says why the arguments are refused, when the caller wants to know.
bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool parseRenderOptions(const QStringList& arguments, RenderOptions& options, QString* error)
{
    // Without a kind there is nothing to dispatch on.
    if (arguments.isEmpty()) {
        return refuse(error, QStringLiteral("missing display kind"));
    }
    const QString& kind = arguments.front();
    if (kind == QLatin1String("lcd"))
        options.kind = RenderOptions::Kind::Lcd;
    else if (kind == QLatin1String("board"))
        options.kind = RenderOptions::Kind::Board;
    else if (kind == QLatin1String("sheet"))
        options.kind = RenderOptions::Kind::Sheet;
    else {
        return refuse(error, QStringLiteral("unknown display kind: %1").arg(kind));
    }

    QStringList positional;
    // Starts at 1 because the kind at index 0 has already been consumed.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Values are taken with ++i below, so they never reach this test. For example, "--caption
        // --x" sets the caption to "--x", and "--steps -1" reaches the steps check as -1.
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        if (arg == QLatin1String("--unlit")) {
            options.unlit = true;
            continue;
        }
        if (arg == QLatin1String("--nogrid")) {
            options.grid = false;
            continue;
        }
        // An option that needs a value but comes last is refused.
        if (i + 1 >= arguments.size()) {
            return refuse(error, QStringLiteral("%1 needs a value").arg(arg));
        }
        const QString& value = arguments[++i];
        bool ok = true;
        if (arg == QLatin1String("--caption")) {
            options.caption = value;
        } else if (arg == QLatin1String("--width")) {
            // Width must be 1 to 10000. "2000000000" parses as an int but still fails the upper
            // bound.
            ok = parseInt(value, options.width) && options.width > 0 && options.width <= kMaxSide;
        } else if (arg == QLatin1String("--height")) {
            ok = parseInt(value, options.height) && options.height > 0 && options.height <= kMaxSide;
        } else if (arg == QLatin1String("--border")) {
            // Case is ignored. none gives borderStyle 0 and appearance 0, flat gives 1 and 0, and
            // 3d gives 1 and 1. The fields are set even for a bad word, but the refusal below ends
            // the parse.
            const QString border = value.toLower();
            ok = border == QLatin1String("none") || border == QLatin1String("flat") || border == QLatin1String("3d");
            options.borderStyle = border == QLatin1String("none") ? 0 : 1;
            options.appearance = border == QLatin1String("3d") ? 1 : 0;
        } else if (arg == QLatin1String("--autosize")) {
            // AutoSize is limited to 0, 1 or 2.
            ok = parseInt(value, options.autoSize) && options.autoSize >= 0 && options.autoSize <= 2;
        } else if (arg == QLatin1String("--align")) {
            // Alignment has the same 0 to 2 range.
            ok = parseInt(value, options.alignment) && options.alignment >= 0 && options.alignment <= 2;
        } else if (arg == QLatin1String("--fore") || arg == QLatin1String("--back")) {
            // A colour that does not parse still clears the optional field, but ok becomes false
            // and the parse is refused.
            const auto colour = parseColour(value);
            ok = colour.has_value();
            (arg == QLatin1String("--fore") ? options.fore : options.back) = colour;
        } else if (arg == QLatin1String("--effect")) {
            // Any integer is accepted here. The board reads it as an effect number.
            ok = parseInt(value, options.effect);
        } else if (arg == QLatin1String("--steps")) {
            // A count of 0 leaves the board as it stands after the caption is set.
            ok = parseInt(value, options.steps) && options.steps >= 0;
        } else if (arg == QLatin1String("--scroll-amount")) {
            ok = parseInt(value, options.scrollAmount);
        } else {
            // An unknown option ends the parse at once, before its value is checked.
            return refuse(error, QStringLiteral("unknown option: %1").arg(arg));
        }
        if (!ok) {
            return refuse(error, QStringLiteral("bad value for %1: %2").arg(arg, value));
        }
    }

    // Sheet needs exactly two positionals, the sheet name and then the file, for example "sheet
    // grid out.png". Any other name is refused.
    if (options.kind == RenderOptions::Kind::Sheet) {
        if (positional.size() != 2 || !QStringList{"lcd", "grid", "nogrid"}.contains(positional.front())) {
            return refuse(error, QStringLiteral("sheet needs lcd, grid or nogrid and an output file"));
        }
        options.sheetName = positional.front();
        options.output = positional.back();
        return true;
    }
    // lcd and board need exactly one positional, the PNG to write.
    if (positional.size() != 1) {
        return refuse(error, QStringLiteral("expected exactly one output file"));
    }
    options.output = positional.front();
    return true;
}
