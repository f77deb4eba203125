// quillon-render: draws an LCD or a message board into a PNG of its
// container's whole outer image (border included), or writes a master sheet.
#include "tools/quillon-render/render_options.h"

#include "display/display_error.h"
#include "display/dot_matrix_board.h"
#include "display/dot_sheet.h"
#include "display/lcd_sheet.h"
#include "display/picture_box.h"
#include "display/segment_lcd.h"

#include <QApplication>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "quillon-render: %s\n", qPrintable(message));
    return 1;
}

bool save(const QImage& image, const QString& path)
{
    return image.save(path, "PNG");
}

int renderLcd(const RenderOptions& options)
{
    PictureBox box;
    box.setBorderStyle(options.borderStyle);
    box.setAppearance(options.appearance);
    box.setOuterSize(options.width, options.height);
    SegmentLcd lcd;
    QString notice;
    lcd.setNotifier([&notice](NoticeIcon, const QString& text) { notice = text; });
    lcd.setContainer(&box);
    lcd.setAutoSize(int16_t(options.autoSize));
    lcd.setShowUnlitSegments(options.unlit);
    if (options.fore)
        lcd.setForeColor(*options.fore);
    if (options.back)
        lcd.setBackColor(*options.back);
    lcd.setAlignment(int16_t(options.alignment));
    lcd.setCaption(options.caption);
    if (!notice.isEmpty())
        return fail(notice);
    return save(box.outerImage(), options.output) ? 0 : fail(QStringLiteral("cannot write ") + options.output);
}

int renderBoard(const RenderOptions& options)
{
    PictureBox box;
    box.setBorderStyle(options.borderStyle);
    box.setAppearance(options.appearance);
    box.setOuterSize(options.width, 28);
    DotMatrixBoard board;
    DisplayError error;
    if (!board.setContainer(&box, &error))
        return fail(error.description());
    board.setScrollAmount(int16_t(options.scrollAmount));
    board.setShowGrid(options.grid);
    if (options.fore)
        board.setForeColor(*options.fore);
    if (options.back)
        board.setBackColor(*options.back);
    // The command line names effects by their Effect property numbers.
    // Those that act on what is displayed start when set, so the caption
    // is put up first, standing still.
    const auto effect = BoardEffect(int16_t(options.effect));
    if (actsOnDisplayed(effect)) {
        board.setEffect(BoardEffect::Static);
        if (!board.setCaption(options.caption, &error))
            return fail(error.description());
        board.setEffect(effect);
    } else {
        board.setEffect(effect);
        if (!board.setCaption(options.caption, &error))
            return fail(error.description());
    }
    // Step as the scroll timer would, for as long as it would be running.
    DisplayTimerHost& host = board.timerHost();
    for (int i = 0; i < options.steps && host.scrollTimer().isActive(); ++i)
        host.scrollTick();
    const QImage image = box.outerImage();
    board.shutdown();
    return save(image, options.output) ? 0 : fail(QStringLiteral("cannot write ") + options.output);
}

int renderSheet(const RenderOptions& options)
{
    const QImage& sheet =
        options.sheetName == QLatin1String("lcd") ? lcdMasterSheet() : dotMasterSheet(options.sheetName == "grid");
    return save(sheet, options.output) ? 0 : fail(QStringLiteral("cannot write ") + options.output);
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing is shown, so no display server is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    RenderOptions options;
    QString error;
    if (!parseRenderOptions(app.arguments().mid(1), options, &error)) {
        std::fprintf(stderr, "quillon-render: %s\n%s", qPrintable(error), kRenderUsage);
        return 2;
    }
    switch (options.kind) {
    case RenderOptions::Kind::Lcd:
        return renderLcd(options);
    case RenderOptions::Kind::Board:
        return renderBoard(options);
    case RenderOptions::Kind::Sheet:
        return renderSheet(options);
    }
    return 2;
}
