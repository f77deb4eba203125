/*
 * Builds and runs the options half of the edit dialog: three side-by-side groups (start-up
 * switches, player settings with the skip length and CDDB address, and the four colour boxes with
 * their samples and time preview), with a row below holding "Change Theme" and the default-player
 * buttons. The constructor only builds widgets. load() copies settings and the deck's current
 * state into them each time the dialog opens, and save() writes them back and pushes colours to
 * the deck through the OptionsHost callbacks. Colour boxes act at once when clicked: the board
 * colour goes straight to the deck, and the others only update the samples until save().
 */
#include "ui/options/options_pages.h"

#include "discinfo/cddb/cddb_client.h"
#include "discinfo/cddb/cddb_texts.h"
#include "display/colour.h"
#include "display/picture_box.h"
#include "engine/player_texts.h"
#include "options/cd_player_registration.h"
#include "state/maker.h"
#include "state/player_state.h"
#include "state/setting_values.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "ui/common/message_boxes.h"
#include "ui/common/top_most_host.h"
#include "ui/common/window_ability_tips.h"
#include "ui/options/colour_box.h"
#include "ui/options/default_player_buttons.h"
#include "ui/options/options_texts.h"
#include "ui/options/typed_length_limit.h"
#include "ui/themefiles/theme_files.h"
#include "ui/themefiles/theme_messages.h"
#include "ui/themefiles/theme_settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace options_texts;
using namespace setting_keys;

namespace {

constexpr int kSkipTypedLength = 2;
// Longer than any real address; the hello line stays one short line.
constexpr int kMaxCddbEmail = 254;
constexpr int kBlack = 0;
// Room left of the preview's digits.
constexpr int kPreviewMargin = 6;

// Falls back to the parsed fallback when the stored value does not parse; the fallback is
// dereferenced unchecked, so every fallback passed here must itself be a valid colour.
int32_t settingColour(const QString& key, const QString& fallback)
{
    if (const auto colour = parseColour(getSetting(key, fallback)))
        return *colour;
    return *parseColour(fallback);
}

// Every sample is drawn on black, so only the text colour varies between calls.
void setTextColour(QLabel& label, int32_t colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, qColorFromColour(colour));
    palette.setColor(QPalette::Window, Qt::black);
    label.setPalette(palette);
}

QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The tooltip is cleared when the box is allowed, so the reason shows only on a greyed-out box.
void offerOnlyIf(bool allowed, QCheckBox& box, const QString& whyNot)
{
    box.setEnabled(allowed);
    box.setToolTip(allowed ? QString() : whyNot);
}

} // namespace

// The three build steps must all run before any toggle of theme_, because the toggled handler set
// up in buildPlayer dereferences colourGroup_, which only buildColours creates; the first toggle
// comes from load().
OptionsPages::OptionsPages(OptionsHost host, QWidget* parent) : QWidget(parent), host_(std::move(host))
{
    // An empty program means the running executable, resolved here once so DefaultPlayerButtons
    // always gets a real path.
    if (host_.program.isEmpty())
        host_.program = cd_player::thisProgram();
    if (host_.colourPicker)
        chooser_.setPicker(host_.colourPicker);
    // preview_ reports through the same message boxes as the rest of the page.
    preview_.setNotifier(host_.boxes.displayNotifier());

    auto* groups = new QHBoxLayout;
    groups->addWidget(buildStartUp());
    groups->addWidget(buildPlayer());
    groups->addWidget(buildColours());

    changeTheme_ = new QPushButton(kChangeTheme, this);
    changeTheme_->setObjectName(QStringLiteral("Chgtheme"));
    changeTheme_->setAutoDefault(false);
    // A host without a theme chooser leaves the button doing nothing rather than failing.
    connect(changeTheme_, &QPushButton::clicked, this, [this] {
        if (host_.showThemeChooser)
            host_.showThemeChooser();
    });
    playerButtons_ = new DefaultPlayerButtons(host_.boxes, host_.program, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(changeTheme_);
    buttons->addStretch(1);
    buttons->addWidget(playerButtons_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

OptionsPages::~OptionsPages() = default;

QGroupBox* OptionsPages::buildStartUp()
{
    auto* group = new QGroupBox(kStartUpGroup, this);
    group->setObjectName(QStringLiteral("framestartup"));
    top_ = checkBox(kTopCaption, "CTop", group);
    remote_ = checkBox(kRemoteCaption, "CRemote", group);
    min_ = checkBox(kMinCaption, "CMin", group);
    tray_ = checkBox(kTrayCaption, "CTray", group);
    // Only "Always on Top" depends on keeping windows above; the other three start-up switches are
    // always offered.
    offerOnlyIf(host_.windows.keepAbove, *top_, window_ability_tips::kNoKeepAbove);
    auto* column = new QVBoxLayout(group);
    for (QCheckBox* box : {top_, remote_, min_, tray_})
        column->addWidget(box);
    column->addStretch(1);
    return group;
}

QGroupBox* OptionsPages::buildPlayer()
{
    auto* group = new QGroupBox(kPlayerGroup, this);
    group->setObjectName(QStringLiteral("Frameplayer"));
    skip_ = new QLineEdit(group);
    skip_->setObjectName(QStringLiteral("txtskip"));
    // The validator limits how much can be typed, and the range itself is checked only on OK by
    // saveSkip.
    skip_->setValidator(new TypedLengthLimit(*skip_, kSkipTypedLength));
    skip_->setAlignment(Qt::AlignRight);
    // Room for "2.5" and a little more.
    skip_->setFixedWidth(skip_->fontMetrics().horizontalAdvance(QStringLiteral("00.0")) + 12);
    savePos_ = checkBox(kSavePosCaption, "chksavepos", group);
    saveRemotePos_ = checkBox(kSaveRemotePosCaption, "chksaveremotepos", group);
    for (QCheckBox* box : {savePos_, saveRemotePos_})
        offerOnlyIf(host_.windows.placement, *box, window_ability_tips::kNoPlacement);
    theme_ = checkBox(kThemeColourCaption, "chktheme", group);
    lookups_ = checkBox(kLookupsCaption, "chklookups", group);
    cddbEmail_ = new QLineEdit(group);
    cddbEmail_->setObjectName(QStringLiteral("txtcddbemail"));
    cddbEmail_->setPlaceholderText(kMakerEmail);
    cddbEmail_->setToolTip(kCddbEmailTip);
    cddbEmail_->setMaxLength(kMaxCddbEmail);
    // Wide enough to show the whole placeholder address with a little padding.
    cddbEmail_->setMinimumWidth(cddbEmail_->fontMetrics().horizontalAdvance(kMakerEmail) + 16);
    auto* emailLabel = new QLabel(kCddbEmailCaption, group);
    emailLabel->setBuddy(cddbEmail_);

    auto* skipBefore = new QLabel(kSkipBefore, group);
    skipBefore->setBuddy(skip_);
    auto* skipAfter = new QLabel(kSkipAfter, group);
    // The unit after the box tells a screen reader what the number counts.
    skip_->setAccessibleDescription(kSkipAfter);
    auto* skipRow = new QHBoxLayout;
    skipRow->addWidget(skipBefore);
    skipRow->addWidget(skip_);
    skipRow->addWidget(skipAfter);
    skipRow->addStretch(1);

    auto* column = new QVBoxLayout(group);
    column->addLayout(skipRow);
    for (QCheckBox* box : {savePos_, saveRemotePos_, theme_, lookups_})
        column->addWidget(box);
    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(emailLabel);
    emailRow->addWidget(cddbEmail_, 1);
    column->addLayout(emailRow);
    column->addStretch(1);

    // While theme colours are in use, the user's own stay out of reach.
    connect(theme_, &QCheckBox::toggled, this, [this](bool checked) { colourGroup_->setEnabled(!checked); });
    return group;
}

QGroupBox* OptionsPages::buildColours()
{
    colourGroup_ = new QGroupBox(kColourGroup, this);
    colourGroup_->setObjectName(QStringLiteral("FrameLabelColor"));
    auto* grid = new QGridLayout(colourGroup_);
    grid->setHorizontalSpacing(8);
    // captions and names are indexed by Box, so row i of the grid is the box whose enum value is
    // i.
    const QString captions[BoxCount] = {kDarkCaption, kBrightCaption, kBoardCaption, kTimeCaption};
    const char* names[BoxCount] = {"DarkColor", "BrightColor", "LEDColor", "LCDColor"};
    for (int i = 0; i < BoxCount; ++i) {
        auto* box = new ColourBox(colourGroup_);
        box->setObjectName(QString::fromLatin1(names[i]));
        boxes_[std::size_t(i)] = box;
        auto* caption = new QLabel(captions[i], colourGroup_);
        caption->setBuddy(box);
        grid->addWidget(caption, i, 0);
        grid->addWidget(box, i, 1);
        // i is captured by value so each handler keeps its own row's Box.
        connect(box, &ColourBox::clicked, this, [this, i] { colourBoxClicked(Box(i)); });
    }
    // The samples and the time preview take the colour boxes' height so each grid row lines up.
    const int previewHeight = boxes_[0]->sizeHint().height();
    // Three samples sit in column 2 beside the Dark, Bright and Board boxes, matching Box values 0
    // to 2, which is why setTestColour can take a Box as its index.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(kTestCaption, colourGroup_);
        label->setObjectName(QStringLiteral("TestLabel%1").arg(i));
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedHeight(previewHeight);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(kTestCaption) + 12);
        setTextColour(*label, kBlack);
        testLabels_[std::size_t(i)] = label;
        grid->addWidget(label, i, 2);
    }
    testLed_ = new PictureBox(colourGroup_);
    testLed_->setObjectName(QStringLiteral("TestLED"));
    testLed_->setBackColor(kBlack);
    // The time preview sits beside the Time box in the row the samples leave free, starting as
    // wide as a sample; showPreview widens it if the digits need more.
    testLed_->setFixedSize(testLabels_[0]->minimumWidth(), previewHeight);
    grid->addWidget(testLed_, Time, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);
    return colourGroup_;
}

// index is a Box value below Time; there is no sample for the time colour, which is shown by the
// preview instead.
void OptionsPages::setTestColour(int index, int32_t colour)
{
    setTextColour(*testLabels_[std::size_t(index)], colour);
}

void OptionsPages::showPreview(int32_t colour)
{
    preview_.setContainer(testLed_);
    preview_.setShowUnlitSegments(false);
    preview_.setAutoSize(1);
    preview_.setForeColor(colour);
    preview_.setCaption(kPreviewTime);
    // Digits follow the box's height; the box is made wide enough for them.
    const int digitsWidth = 3 * preview_.wideCellWidth() + preview_.narrowCellWidth() + 2 * testLed_->borderWidth();
    // The box only ever grows here, so repeated openings never shrink it, and the caption is set
    // again so the digits are drawn for the new width.
    if (testLed_->width() < digitsWidth + kPreviewMargin) {
        testLed_->setFixedWidth(digitsWidth + kPreviewMargin);
        preview_.setCaption(kPreviewTime);
    }
}

void OptionsPages::load()
{
    savePos_->setChecked(flagOnlyIfTrue(getSetting(kSavePos, kFalse)));
    // This uses theme_ as it stood from the last opening; theme_ is only reloaded further down.
    colourGroup_->setEnabled(!theme_->isChecked());
    saveRemotePos_->setChecked(flagOnlyIfTrue(getSetting(kSaveRemotePos, kFalse)));
    lookups_->setChecked(flagOnlyIfTrue(getSetting(cddb::kLookupsSetting, kTrue)));
    playerButtons_->load();

    darkColourBox().setColour(settingColour(kDark, kDefaultLabelColour));
    brightColourBox().setColour(settingColour(kBright, kDefaultLabelColour));
    boardColourBox().setColour(settingColour(player_texts::kBoardColourKey, kDefaultDisplayColour));
    timeColourBox().setColour(settingColour(player_texts::kTimeColourKey, kDefaultDisplayColour));
    // Only Dark, Bright and Board have samples, so the loop stops before Time.
    for (int i = 0; i < 3; ++i)
        setTestColour(i, boxes_[std::size_t(i)]->colour());

    // The preview shows what the deck displays now when the host can say so, and otherwise the
    // stored time colour.
    showPreview(host_.timeDisplayColour ? host_.timeDisplayColour() : timeColourBox().colour());

    // Where windows cannot be kept above, the deck is never top-most: the
    // greyed-out box shows what a desktop that can will start with.
    const bool topMost = host_.topMost.topMostCaptionShown();
    // Where keeping windows above works, the box mirrors whether the deck is top-most right now;
    // elsewhere it shows the stored setting, which OK then leaves untouched.
    top_->setChecked(host_.windows.keepAbove ? topMost : flagOnlyIfTrue(getSetting(kTop, kFalse)));
    // The dialog would otherwise open behind the deck.
    if (topMost)
        host_.topMost.setTopMost(kNotTopMost);

    // Seconds with up to 15 significant digits: 2500 ms reads back as "2.5".
    skip_->setText(QString::number(host_.state.skipMillis / 1000.0, 'g', 15));

    // Setting theme_ fires its toggled handler only when the state changes.
    theme_->setChecked(flagOnlyIfTrue(getSetting(kUseThemeSettingKey, kTrue)));
    // Runs even when theme_ kept its state and the toggled handler did not fire, so the colour
    // group always matches the loaded setting.
    colourGroup_->setEnabled(!theme_->isChecked());

    cddbEmail_->setText(getSetting(cddb::kEmailSetting));

    remote_->setChecked(flagOnlyIfTrue(getSetting(kStartRemote)));
    min_->setChecked(flagOnlyIfTrue(getSetting(kStartMin)));
    tray_->setChecked(flagOnlyIfTrue(getSetting(kStartTray)));
}

// Clicks are ignored while theme colours are in use, even if the box still gets the click.
void OptionsPages::colourBoxClicked(Box box)
{
    if (!colourGroup_->isEnabled())
        return;
    ColourBox& clicked = *boxes_[std::size_t(box)];
    // A cancelled dialog is no choice, like black.
    bool chosen = false;
    const ColourChooser::Picker picker = host_.colourPicker ? host_.colourPicker : ColourChooser::dialogPicker();
    // The wrapper captures chosen by reference and is read only during the selectColor call below;
    // each click installs a fresh one.
    chooser_.setPicker([&](QWidget* owner, const QColor& initial) {
        const QColor colour = picker(owner, initial);
        chosen = colour.isValid();
        return colour;
    });
    chooser_.setControl(&clicked);
    chooser_.setCurrentColor(clicked.colour());
    const int32_t colour = chooser_.selectColor();
    if (!chosen || colour == kBlack)
        return;
    clicked.setColour(colour);
    switch (box) {
    case Dark:
    case Bright:
        // Box values 0 to 2 are also sample indexes, so the matching sample is recoloured.
        setTestColour(box, colour);
        break;
    case Board:
        setTestColour(box, colour);
        // The board colour reaches the deck at once, before OK; Dark, Bright and Time wait for
        // save().
        if (host_.setBoardColour)
            host_.setBoardColour(colour);
        break;
    case Time:
        // The time colour only recolours the preview; the deck gets it in save() through
        // applyColours.
        preview_.setForeColor(colour);
        preview_.setCaption(kPreviewTime);
        break;
    case BoxCount:
        break;
    }
}

void OptionsPages::save()
{
    // Colours are written first and always, whatever the theme switch says, so the user's own
    // colours survive turning theme colours on.
    saveSetting(player_texts::kTimeColourKey, blankedNumberText(timeColourBox().colour()));
    saveSetting(player_texts::kBoardColourKey, blankedNumberText(boardColourBox().colour()));
    saveSetting(kDark, blankedNumberText(darkColourBox().colour()));
    saveSetting(kBright, blankedNumberText(brightColourBox().colour()));

    // Where the window system cannot place windows, OK leaves both position settings as they were.
    if (host_.windows.placement) {
        saveSetting(kSavePos, flagText(savePos_->isChecked()));
        saveSetting(kSaveRemotePos, flagText(saveRemotePos_->isChecked()));
    }
    saveSetting(kStartRemote, flagText(remote_->isChecked()));
    saveSetting(cddb::kLookupsSetting, flagText(lookups_->isChecked()));

    if (theme_->isChecked()) {
        saveSetting(kUseThemeSettingKey, kTrue);
        // Theme colours come from the current theme file, not from the colour boxes.
        applyThemeColours();
    } else {
        saveSetting(kUseThemeSettingKey, kFalse);
        // state is updated before applyColours because that callback recolours the deck from
        // state's DarkColor and BrightColor.
        host_.state.darkColor = darkColourBox().colour();
        host_.state.brightColor = brightColourBox().colour();
        if (host_.applyColours)
            host_.applyColours(boardColourBox().colour(), timeColourBox().colour());
    }

    // A bad skip or address shows its message and leaves that one setting unchanged, but every
    // other setting above and below is still saved.
    saveSkip();
    saveCddbEmail();

    if (host_.windows.keepAbove)
        saveSetting(kTop, flagText(top_->isChecked()));
    saveSetting(kStartMin, flagText(min_->isChecked()));
    saveSetting(kStartTray, flagText(tray_->isChecked()));
}

void OptionsPages::applyThemeColours()
{
    const QString& theme = host_.state.themePath;
    const auto time = parseColour(readThemeKey(theme, kThemeKeyTimeColour));
    const auto dark = parseColour(readThemeKey(theme, kThemeKeyDark));
    const auto bright = parseColour(readThemeKey(theme, kThemeKeyBright));
    const auto board = parseColour(readThemeKey(theme, kThemeKeyBoardColour));
    // All four colours must parse; if any is missing, neither state nor the deck changes, though
    // the theme switch has already been saved as on.
    if (!time || !dark || !bright || !board) {
        host_.boxes.show(someThemeColoursMissingMessage(), BoxIcon::Information);
        return;
    }
    host_.state.darkColor = *dark;
    host_.state.brightColor = *bright;
    if (host_.applyColours)
        host_.applyColours(*board, *time);
}

void OptionsPages::saveSkip()
{
    const double seconds = leadingNumber(skip_->text());
    // The negated test also rejects NaN. Only values strictly between 0 and 11 seconds pass.
    if (!(seconds > 0 && seconds < 11)) {
        host_.boxes.show(kInvalidSkip, BoxIcon::Plain);
        return;
    }
    // Example: "2.5" gives 2500 ms, stored in state and saved as "2500"; the accepted range stays
    // well inside int16_t.
    host_.state.skipMillis = static_cast<int16_t>(roundToWhole(seconds * 1000));
    saveSetting(kSkip, QString::number(host_.state.skipMillis));
}

void OptionsPages::saveCddbEmail()
{
    // Empty stands for the program's own address.
    const QString address = cddbEmail_->text().trimmed();
    // Blanks at either end are dropped before checking, so an address of only spaces is saved as
    // empty.
    if (!address.isEmpty() && !isContactAddress(address)) {
        host_.boxes.show(kInvalidCddbEmail, BoxIcon::Plain);
        return;
    }
    saveSetting(cddb::kEmailSetting, address);
}
