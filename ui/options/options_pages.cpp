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

int32_t settingColour(const QString& key, const QString& fallback)
{
    if (const auto colour = ParseColour(GetSetting(key, fallback)))
        return *colour;
    return *ParseColour(fallback);
}

void setTextColour(QLabel& label, int32_t colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColorFromColour(colour));
    palette.setColor(QPalette::Window, Qt::black);
    label.setPalette(palette);
}

QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

OptionsPages::OptionsPages(OptionsHost host, QWidget* parent) : QWidget(parent), host_(std::move(host))
{
    if (host_.program.isEmpty())
        host_.program = cd_player::ThisProgram();
    if (host_.colourPicker)
        chooser_.setPicker(host_.colourPicker);
    preview_.setNotifier(host_.boxes.displayNotifier());

    auto* groups = new QHBoxLayout;
    groups->addWidget(buildStartUp());
    groups->addWidget(buildPlayer());
    groups->addWidget(buildColours());

    changeTheme_ = new QPushButton(kChangeTheme, this);
    changeTheme_->setObjectName(QStringLiteral("Chgtheme"));
    changeTheme_->setAutoDefault(false);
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
    skip_->setValidator(new TypedLengthLimit(*skip_, kSkipTypedLength));
    skip_->setAlignment(Qt::AlignRight);
    // Room for "2.5" and a little more.
    skip_->setFixedWidth(skip_->fontMetrics().horizontalAdvance(QStringLiteral("00.0")) + 12);
    savePos_ = checkBox(kSavePosCaption, "chksavepos", group);
    saveRemotePos_ = checkBox(kSaveRemotePosCaption, "chksaveremotepos", group);
    theme_ = checkBox(kThemeColourCaption, "chktheme", group);
    cddbEmail_ = new QLineEdit(group);
    cddbEmail_->setObjectName(QStringLiteral("txtcddbemail"));
    cddbEmail_->setPlaceholderText(kMakerEmail);
    cddbEmail_->setToolTip(kCddbEmailTip);
    cddbEmail_->setMaxLength(kMaxCddbEmail);
    cddbEmail_->setMinimumWidth(cddbEmail_->fontMetrics().horizontalAdvance(kMakerEmail) + 16);
    auto* emailLabel = new QLabel(kCddbEmailCaption, group);
    emailLabel->setBuddy(cddbEmail_);

    auto* skipRow = new QHBoxLayout;
    skipRow->addWidget(new QLabel(kSkipBefore, group));
    skipRow->addWidget(skip_);
    skipRow->addWidget(new QLabel(kSkipAfter, group));
    skipRow->addStretch(1);

    auto* column = new QVBoxLayout(group);
    column->addLayout(skipRow);
    for (QCheckBox* box : {savePos_, saveRemotePos_, theme_})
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
    const QString captions[BoxCount] = {kDarkCaption, kBrightCaption, kBoardCaption, kTimeCaption};
    const char* names[BoxCount] = {"DarkColor", "BrightColor", "LEDColor", "LCDColor"};
    for (int i = 0; i < BoxCount; ++i) {
        auto* box = new ColourBox(colourGroup_);
        box->setObjectName(QString::fromLatin1(names[i]));
        boxes_[std::size_t(i)] = box;
        grid->addWidget(new QLabel(captions[i], colourGroup_), i, 0);
        grid->addWidget(box, i, 1);
        connect(box, &ColourBox::clicked, this, [this, i] { colourBoxClicked(Box(i)); });
    }
    const int previewHeight = boxes_[0]->sizeHint().height();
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
    testLed_->setFixedSize(testLabels_[0]->minimumWidth(), previewHeight);
    grid->addWidget(testLed_, Time, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);
    return colourGroup_;
}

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
    const int digitsWidth = 3 * preview_.WideCellWidth() + preview_.NarrowCellWidth() + 2 * testLed_->borderWidth();
    if (testLed_->width() < digitsWidth + kPreviewMargin) {
        testLed_->setFixedWidth(digitsWidth + kPreviewMargin);
        preview_.setCaption(kPreviewTime);
    }
}

void OptionsPages::load()
{
    savePos_->setChecked(FlagOnlyIfTrue(GetSetting(kSavePos, kFalse)));
    colourGroup_->setEnabled(!theme_->isChecked());
    saveRemotePos_->setChecked(FlagOnlyIfTrue(GetSetting(kSaveRemotePos, kFalse)));
    playerButtons_->load();

    DarkColor().setColour(settingColour(kDark, kDefaultLabelColour));
    BrightColor().setColour(settingColour(kBright, kDefaultLabelColour));
    LEDColor().setColour(settingColour(player_texts::kBoardColourKey, kDefaultDisplayColour));
    LCDColor().setColour(settingColour(player_texts::kTimeColourKey, kDefaultDisplayColour));
    for (int i = 0; i < 3; ++i)
        setTestColour(i, boxes_[std::size_t(i)]->colour());

    showPreview(host_.timeDisplayColour ? host_.timeDisplayColour() : LCDColor().colour());

    const bool topMost = host_.topMost.TopMostCaptionShown();
    top_->setChecked(topMost);
    // The dialog would otherwise open behind the deck.
    if (topMost)
        host_.topMost.SetTopMost(kNotTopMost);

    skip_->setText(QString::number(host_.state.SkipMillis / 1000.0, 'g', 15));

    theme_->setChecked(FlagOnlyIfTrue(GetSetting(kUseThemeSettingKey, kTrue)));
    colourGroup_->setEnabled(!theme_->isChecked());

    cddbEmail_->setText(GetSetting(cddb::kEmailSetting));

    remote_->setChecked(FlagOnlyIfTrue(GetSetting(kStartRemote)));
    min_->setChecked(FlagOnlyIfTrue(GetSetting(kStartMin)));
    tray_->setChecked(FlagOnlyIfTrue(GetSetting(kStartTray)));
}

void OptionsPages::colourBoxClicked(Box box)
{
    if (!colourGroup_->isEnabled())
        return;
    ColourBox& clicked = *boxes_[std::size_t(box)];
    // A cancelled dialog is no choice, like black.
    bool chosen = false;
    const ColourChooser::Picker picker = host_.colourPicker ? host_.colourPicker : ColourChooser::DialogPicker();
    chooser_.setPicker([&](QWidget* owner, const QColor& initial) {
        const QColor colour = picker(owner, initial);
        chosen = colour.isValid();
        return colour;
    });
    chooser_.setControl(&clicked);
    chooser_.setCurrentColor(clicked.colour());
    const int32_t colour = chooser_.SelectColor();
    if (!chosen || colour == kBlack)
        return;
    clicked.setColour(colour);
    switch (box) {
    case Dark:
    case Bright:
        setTestColour(box, colour);
        break;
    case Board:
        setTestColour(box, colour);
        if (host_.setBoardColour)
            host_.setBoardColour(colour);
        break;
    case Time:
        preview_.setForeColor(colour);
        preview_.setCaption(kPreviewTime);
        break;
    case BoxCount:
        break;
    }
}

void OptionsPages::save()
{
    SaveSetting(player_texts::kTimeColourKey, BlankedNumberText(LCDColor().colour()));
    SaveSetting(player_texts::kBoardColourKey, BlankedNumberText(LEDColor().colour()));
    SaveSetting(kDark, BlankedNumberText(DarkColor().colour()));
    SaveSetting(kBright, BlankedNumberText(BrightColor().colour()));

    SaveSetting(kSavePos, FlagText(savePos_->isChecked()));
    SaveSetting(kSaveRemotePos, FlagText(saveRemotePos_->isChecked()));
    SaveSetting(kStartRemote, FlagText(remote_->isChecked()));

    if (theme_->isChecked()) {
        SaveSetting(kUseThemeSettingKey, kTrue);
        applyThemeColours();
    } else {
        SaveSetting(kUseThemeSettingKey, kFalse);
        host_.state.DarkColor = DarkColor().colour();
        host_.state.BrightColor = BrightColor().colour();
        if (host_.applyColours)
            host_.applyColours(LEDColor().colour(), LCDColor().colour());
    }

    saveSkip();
    saveCddbEmail();

    SaveSetting(kTop, FlagText(top_->isChecked()));
    SaveSetting(kStartMin, FlagText(min_->isChecked()));
    SaveSetting(kStartTray, FlagText(tray_->isChecked()));
}

void OptionsPages::applyThemeColours()
{
    const QString& theme = host_.state.ThemePath;
    const auto time = ParseColour(ReadThemeKey(theme, kThemeKeyTimeColour));
    const auto dark = ParseColour(ReadThemeKey(theme, kThemeKeyDark));
    const auto bright = ParseColour(ReadThemeKey(theme, kThemeKeyBright));
    const auto board = ParseColour(ReadThemeKey(theme, kThemeKeyBoardColour));
    if (!time || !dark || !bright || !board) {
        host_.boxes.show(SomeThemeColoursMissingMessage(), BoxIcon::Information);
        return;
    }
    host_.state.DarkColor = *dark;
    host_.state.BrightColor = *bright;
    if (host_.applyColours)
        host_.applyColours(*board, *time);
}

void OptionsPages::saveSkip()
{
    const double seconds = LeadingNumber(skip_->text());
    if (!(seconds > 0 && seconds < 11)) {
        host_.boxes.show(kInvalidSkip, BoxIcon::Plain);
        return;
    }
    host_.state.SkipMillis = static_cast<int16_t>(RoundToWhole(seconds * 1000));
    SaveSetting(kSkip, QString::number(host_.state.SkipMillis));
}

void OptionsPages::saveCddbEmail()
{
    // Empty stands for the program's own address.
    const QString address = cddbEmail_->text().trimmed();
    if (!address.isEmpty() && !IsContactAddress(address)) {
        host_.boxes.show(kInvalidCddbEmail, BoxIcon::Plain);
        return;
    }
    SaveSetting(cddb::kEmailSetting, address);
}
