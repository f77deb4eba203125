/*
 * Builds and runs the About box. The constructor converts twip positions to pixels for the primary
 * screen, creates the logo, version line, credits window and two link labels, fixes the size,
 * centres the box and starts a timer. Each tick moves the credits up and may swap the logo. The
 * pictures are drawn again whenever the device pixel ratio changes. While open, the box takes the
 * top-most place from its host and gives it back on close; clicks on the logo and links go to a
 * replaceable link opener.
 */
#include "ui/about/about_box.h"

#include "ui/about/about_pictures.h"
#include "ui/common/dialog_titles.h"
#include "ui/themefiles/maker_links.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

// Places in twips, as the box was laid out.
constexpr int kBoxWidth = 4560;
constexpr int kBoxHeight = 3510;
constexpr QRect kLogoPlace(645, 120, 3225, 420);
constexpr int kVersionTop = 600;
constexpr QRect kCreditsWindowPlace(0, 960, 4635, 1095);
constexpr int kCreditsLeft = 600;
constexpr QPoint kEmailPlace(1680, 2760);
constexpr QPoint kMakerLinePlace(555, 2955);

// The credits move 20 twips per tick, about 1.3 pixels at 15 twips per pixel.
constexpr int kScrollStep = 20;
// Where the credits come back in, just below the bottom of their window.
constexpr int kCreditsReentry = 1455;
// The logo changes whenever the credits' top is a multiple of this.
constexpr int kLogoPeriod = 400;
// With 100 ms ticks and 20-twip steps, the credits rise 200 twips a second.
constexpr int kTickMilliseconds = 100;

const QString kEmailCaption = QStringLiteral("Email to ") + kMakerName;

QString makerLineText()
{
    return QStringLiteral("Visit ") + kMakerName + QStringLiteral(" at ") + makerSiteName();
}

QLabel* linkLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setCursor(handCursor());
    label->adjustSize();
    return label;
}

} // namespace

QString AboutBox::versionLine(int major, int minor, int revision)
{
    return QStringLiteral("Version %1.%2.%3  Release").arg(major).arg(minor).arg(revision);
}

AboutBox::AboutBox(TopMostHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host), openLink_([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The top-most flag is cleared only when the host shows its top-most caption, the same
    // condition closeEvent checks before restoring it.
    if (host_.topMostCaptionShown())
        host_.setTopMost(kNotTopMost);
    setWindowTitle(dialog_titles::kAbout);
    // An inch is 1440 twips. At 96 dpi a pixel is 15 twips, the default. At 144 dpi it is 10, so
    // the box grows from 304 x 234 to 456 x 351 pixels.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->logicalDotsPerInch() > 0)
        twipsPerPixel_ = 1440.0 / screen->logicalDotsPerInch();

    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setCursor(handCursor());
    // The arrow comes back as soon as the mouse crosses the background.
    setMouseTracking(true);

    // These must run after twipsPerPixel_ is set, since every place they use goes through pixels.
    buildLogoAndVersion();
    buildCredits(black);
    buildLinks();
    // Draws at the ratio known before showing; showEvent draws again if the real screen's ratio
    // differs.
    drawPictures();

    // Everything in the box is placed to the pixel: it has one size, which
    // also tells a compositor not to offer to maximise it.
    setFixedSize(pixels(kBoxWidth), pixels(kBoxHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the primary screen's whole geometry; without a screen the box keeps the
        // window system's placement.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    // Centred here and not when it was created, because the box's final width is known only after
    // setFixedSize.
    versionLine_->move((width() - versionLine_->width()) / 2, pixels(kVersionTop));

    // The box owns the timer, so the timer is deleted with the box.
    creditsTimer_ = new QTimer(this);
    creditsTimer_->setInterval(kTickMilliseconds);
    connect(creditsTimer_, &QTimer::timeout, this, &AboutBox::tick);
    creditsTimer_->start();
}

void AboutBox::buildLogoAndVersion()
{
    logo_ = new QLabel(this);
    logo_->setGeometry(pixels(kLogoPlace.x()), pixels(kLogoPlace.y()), pixels(kLogoPlace.width()),
                       pixels(kLogoPlace.height()));
    // The filter lets the box react to clicks on a plain label; eventFilter does the opening.
    logo_->installEventFilter(this);
    logo_->setObjectName(QStringLiteral("ILogo"));

    versionLine_ = new QLabel(versionLine(QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR, QUILLON_VERSION_PATCH), this);
    versionLine_->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    versionLine_->adjustSize();
    versionLine_->setObjectName(QStringLiteral("lblversion"));
}

void AboutBox::buildCredits(const QPalette& black)
{
    creditsBox_ = new QWidget(this);
    creditsBox_->setGeometry(pixels(kCreditsWindowPlace.x()), pixels(kCreditsWindowPlace.y()),
                             pixels(kCreditsWindowPlace.width()), pixels(kCreditsWindowPlace.height()));
    creditsBox_->setAutoFillBackground(true);
    creditsBox_->setPalette(black);
    creditsPicture_ = new QLabel(creditsBox_);
    creditsPicture_->setObjectName(QStringLiteral("Image2"));
}

void AboutBox::drawPictures()
{
    const qreal ratio = devicePixelRatioF();
    // picturesRatio_ starts at 0, so the first call always draws; later calls return at once when
    // the ratio is unchanged, as on repeated shows.
    if (ratio == picturesRatio_)
        return;
    picturesRatio_ = ratio;
    productLogo_ = QPixmap::fromImage(productLogoPicture(ratio));
    makerLogo_ = QPixmap::fromImage(makerLogoPicture(ratio));
    // Keeps whichever logo tick last chose, so drawing again does not reset the alternation.
    logo_->setPixmap(makerLogoShown_ ? makerLogo_ : productLogo_);
    creditsPicture_->setPixmap(QPixmap::fromImage(creditsPicture(ratio)));
    creditsPicture_->adjustSize();
    // adjustSize has already given the label the new picture's size before it is placed.
    placeCredits();
}

void AboutBox::buildLinks()
{
    emailLine_ = linkLabel(kEmailCaption, this);
    emailLine_->move(pixels(kEmailPlace.x()), pixels(kEmailPlace.y()));
    emailLine_->installEventFilter(this);
    emailLine_->setObjectName(QStringLiteral("lblemail"));
    makerLine_ = linkLabel(makerLineText(), this);
    makerLine_->move(pixels(kMakerLinePlace.x()), pixels(kMakerLinePlace.y()));
    makerLine_->installEventFilter(this);
    makerLine_->setObjectName(QStringLiteral("Label1(2)"));
}

AboutBox* AboutBox::showOrRaise(QPointer<AboutBox>& slot, TopMostHost& host)
{
    // The QPointer becomes null once the box deletes itself on close, so a later call builds a
    // fresh box.
    if (!slot)
        slot = new AboutBox(host);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

int AboutBox::pixels(int twips) const
{
    // Rounds to the nearest pixel: 600 twips at 15 per pixel give 40 pixels.
    return int(std::lround(twips / twipsPerPixel_));
}

void AboutBox::placeCredits()
{
    creditsPicture_->move(pixels(kCreditsLeft), pixels(creditsTop_));
}

void AboutBox::tick()
{
    creditsTop_ -= kScrollStep;
    // The label's height is in pixels and is converted back to twips so both sides match. An
    // 864-pixel picture at 15 twips per pixel is 12960 twips, so the credits come back once their
    // top reaches -12960.
    const int creditsHeight = int(std::lround(creditsPicture_->height() * twipsPerPixel_));
    if (creditsTop_ <= -creditsHeight)
        creditsTop_ = kCreditsReentry;
    placeCredits();
    // Starting from 0, the top reaches -400 on the 20th tick. -400 % 400 is 0 in C++, so the logo
    // switches there.
    if (creditsTop_ % kLogoPeriod == 0)
        makerLogoShown_ = !makerLogoShown_;
    // Set on every tick, so the logo shown always matches makerLogoShown_.
    logo_->setPixmap(makerLogoShown_ ? makerLogo_ : productLogo_);
}

void AboutBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window handle exists only once the box is shown, so the screen hook is attached here,
    // and only once.
    if (!screenWatched_ && windowHandle()) {
        connect(windowHandle(), &QWindow::screenChanged, this, &AboutBox::drawPictures);
        screenWatched_ = true;
    }
    drawPictures();
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    // Give the deck back the top-most place the box took from it.
    if (host_.topMostCaptionShown())
        host_.setTopMost(kTopMost);
    QWidget::closeEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AboutBox::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the left button's release. The event still goes on to the base filter, so the label
    // receives it as well.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == logo_ || watched == makerLine_)
            openLink_(makerSiteUrl());
        else if (watched == emailLine_)
            openLink_(QUrl(QStringLiteral("mailto:") + kMakerEmail));
    }
    return QWidget::eventFilter(watched, event);
}
