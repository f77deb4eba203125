#pragma once
// The options half of the edit dialog: start-up switches, player settings,
// the CDDB contact address, the label and display colours with their
// previews, "Change Theme", and
// the default-player and AutoRun buttons. It reads the settings at each
// opening and writes them only on OK.
#include "display/colour_chooser.h"
#include "display/segment_lcd.h"
#include "platform/windowing/window_abilities.h"
#include "ui/common/options_part.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

struct PlayerState;
class MessageBoxes;
class TopMostHost;
class ColourBox;
class DefaultPlayerButtons;
class PictureBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the options pages reach of the rest of the player.
struct OptionsHost {
    // DarkColor, BrightColor, SkipMillis and ThemePath.
    PlayerState& state;
    MessageBoxes& boxes;
    // The deck's top-most switch: read at opening, lowered while the dialog
    // is open (the dialog raises it again when it closes).
    TopMostHost& topMost;
    // Recolours the deck with state's DarkColor and BrightColor.
    std::function<void(int32_t boardColour, int32_t timeColour)> applyColours;
    // The message board's colour, set at once by the "Dot Screen Color" box.
    std::function<void(int32_t colour)> setBoardColour;
    // The colour the time display shows now.
    std::function<int32_t()> timeDisplayColour;
    std::function<void()> showThemeChooser;
    // The executable registered as this player; empty: the running one.
    QString program = {};
    // The colour dialog; empty: the platform's. Returns an invalid colour
    // when cancelled.
    ColourChooser::Picker colourPicker = {};
    // What the window system allows: the switches for what it does not
    // are greyed out, and OK leaves their settings as they were.
    WindowAbilities windows = {};
};

class OptionsPages : public QWidget, public OptionsPart {
    Q_OBJECT
public:
    explicit OptionsPages(OptionsHost host, QWidget* parent = nullptr);
    ~OptionsPages() override;

    QWidget* widget() override { return this; }
    void load() override;
    void save() override;

    // The controls, by the names the settings and tests know them by.
    QCheckBox& topMostBox() { return *top_; }
    QCheckBox& remoteBox() { return *remote_; }
    QCheckBox& minimisedBox() { return *min_; }
    QCheckBox& trayBox() { return *tray_; }
    QLineEdit& skipBox() { return *skip_; }
    QCheckBox& savePositionBox() { return *savePos_; }
    QCheckBox& saveRemotePositionBox() { return *saveRemotePos_; }
    QCheckBox& themeColoursBox() { return *theme_; }
    QCheckBox& lookupsBox() { return *lookups_; }
    // The contact address the CDDB hello line carries ("cddbemail").
    QLineEdit& cddbEmailBox() { return *cddbEmail_; }
    QGroupBox& colourGroup() { return *colourGroup_; }
    ColourBox& darkColourBox() { return *boxes_[Dark]; }
    ColourBox& brightColourBox() { return *boxes_[Bright]; }
    ColourBox& boardColourBox() { return *boxes_[Board]; }
    ColourBox& timeColourBox() { return *boxes_[Time]; }
    QLabel& sampleLabel(int index) { return *testLabels_[std::size_t(index)]; }
    SegmentLcd& preview() { return preview_; }
    QPushButton& changeThemeButton() { return *changeTheme_; }
    DefaultPlayerButtons& playerButtons() { return *playerButtons_; }

private:
    enum Box { Dark, Bright, Board, Time, BoxCount };

    QGroupBox* buildStartUp();
    QGroupBox* buildPlayer();
    QGroupBox* buildColours();
    void colourBoxClicked(Box box);
    void setTestColour(int index, int32_t colour);
    void showPreview(int32_t colour);
    void saveSkip();
    void saveCddbEmail();
    void applyThemeColours();

    OptionsHost host_;
    QCheckBox* top_ = nullptr;
    QCheckBox* remote_ = nullptr;
    QCheckBox* min_ = nullptr;
    QCheckBox* tray_ = nullptr;
    QLineEdit* skip_ = nullptr;
    QCheckBox* savePos_ = nullptr;
    QCheckBox* saveRemotePos_ = nullptr;
    QCheckBox* theme_ = nullptr;
    QCheckBox* lookups_ = nullptr;
    QLineEdit* cddbEmail_ = nullptr;
    QGroupBox* colourGroup_ = nullptr;
    std::array<ColourBox*, BoxCount> boxes_{};
    std::array<QLabel*, 3> testLabels_{};
    PictureBox* testLed_ = nullptr;
    QPushButton* changeTheme_ = nullptr;
    DefaultPlayerButtons* playerButtons_ = nullptr;
    SegmentLcd preview_;
    ColourChooser chooser_;
};
