// quillon-optionspreview [--grab FILE]: the options pages on a stand-in deck.
// Nothing they do reaches a real player; the settings are the user's own, so
// point XDG_CONFIG_HOME and XDG_DATA_HOME somewhere private. With --grab the
// window is painted into FILE and the program ends.
#include "state/player_state.h"
#include "ui/common/message_boxes.h"
#include "ui/common/top_most_host.h"
#include "ui/options/options_pages.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {
struct StandInDeck : TopMostHost {
    bool topMostCaptionShown() const override { return false; }
    void setTopMost(int) override {}
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype grabAt = arguments.indexOf(QStringLiteral("--grab"));
    const QString grabFile = grabAt > 0 ? arguments.value(grabAt + 1) : QString();

    PlayerState state;
    state.skipMillis = 2500;
    MessageBoxes boxes;
    StandInDeck deck;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillon"));
    auto* pages = new OptionsPages(
        OptionsHost{state, boxes, deck,
                    [](int32_t board, int32_t time) { std::printf("apply colours %d %d\n", board, time); },
                    [](int32_t colour) { std::printf("board colour %d\n", colour); }, [] { return int32_t(0x00C0FF); },
                    [] { std::printf("theme chooser\n"); }},
        &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(pages);
    pages->load();
    window.adjustSize();
    window.show();
    if (!grabFile.isEmpty()) {
        QTimer::singleShot(200, &window, [&] {
            window.grab().save(grabFile);
            app.quit();
        });
    }
    return app.exec();
}
