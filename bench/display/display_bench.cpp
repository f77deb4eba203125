// The board scrolls every 20 ms; a step must cost a negligible share of that.
#include "display/dot_glyph_maker.h"
#include "display/dot_matrix_board.h"
#include "display/dot_sheet.h"
#include "display/lcd_sheet.h"
#include "display/raster_ops.h"
#include "display/segment_lcd.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void scrollStepOfTwelveCharacterBoard(benchmark::State& state)
{
    PictureBox box;
    box.setOuterSize(231, 28);
    DotMatrixBoard board;
    board.setContainer(&box);
    board.setInterval(20);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption(QStringLiteral("Quillon Demo - "));
    DisplayTimerHost& host = board.timerHost();
    for (auto _ : state)
        host.scrollTick();
    board.shutdown();
}
BENCHMARK(scrollStepOfTwelveCharacterBoard);

void colouringTheDotMatrixSheet(benchmark::State& state)
{
    const QImage& master = dotMasterSheet(true);
    int32_t colour = 0;
    for (auto _ : state) {
        QImage sheet = colourSheet(master, colour++, 0);
        benchmark::DoNotOptimize(sheet.constBits());
    }
}
BENCHMARK(colouringTheDotMatrixSheet);

void colouringTheDigitSheet(benchmark::State& state)
{
    const QImage& master = lcdMasterSheet();
    int32_t colour = 0;
    for (auto _ : state) {
        QImage sheet = colourSheet(master, colour++, 0);
        benchmark::DoNotOptimize(sheet.constBits());
    }
}
BENCHMARK(colouringTheDigitSheet);

// A colour change on the board: sheet rebuilt, display cleared, caption redrawn.
void boardForeColourChange(benchmark::State& state)
{
    PictureBox box;
    box.setOuterSize(231, 28);
    DotMatrixBoard board;
    board.setContainer(&box);
    board.setEffect(BoardEffect::Static);
    board.setCaption(QStringLiteral("LOADING...  "));
    int32_t colour = 0;
    for (auto _ : state)
        board.setForeColor(colour++ & 0xFFFFFF);
}
BENCHMARK(boardForeColourChange);

// A character first shown on the board: its glyph drawn by the system font
// (or put together from letter and mark), once per board.
void glyphOfACharacterBeyondTheBuiltInFont(benchmark::State& state)
{
    const QList<uint> codes = QStringLiteral("ЖЁЛТЫЙщюяΩΣλψŁłęąŚźżČřŮ日").toUcs4();
    const DotGlyphMaker maker;
    qsizetype i = 0;
    for (auto _ : state) {
        DotGlyph glyph = maker.glyph(char32_t(codes[i]));
        benchmark::DoNotOptimize(glyph);
        i = (i + 1) % codes.size();
    }
}
BENCHMARK(glyphOfACharacterBeyondTheBuiltInFont);

// A new disc's name in Cyrillic on a board that has shown none: every glyph
// made, the sheets grown and coloured, the caption drawn.
void firstCyrillicCaption(benchmark::State& state)
{
    PictureBox box;
    box.setOuterSize(231, 28);
    for (auto _ : state) {
        DotMatrixBoard board;
        board.setContainer(&box);
        board.setEffect(BoardEffect::Static);
        board.setCaption(QStringLiteral("Жёлтая субмарина"));
    }
}
BENCHMARK(firstCyrillicCaption);

// The time display's tick: one caption set on a scaled LCD.
void lcdCaptionSet(benchmark::State& state)
{
    PictureBox box;
    box.setBorderStyle(1);
    box.setOuterSize(80, 29);
    SegmentLcd lcd;
    lcd.setContainer(&box);
    lcd.setAutoSize(1);
    lcd.setShowUnlitSegments(true);
    for (auto _ : state)
        lcd.setCaption(QStringLiteral("12:34"));
}
BENCHMARK(lcdCaptionSet);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
