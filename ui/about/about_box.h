#pragma once
// The About box: version line, alternating logos, credits that scroll up
// slowly, and links to the maker. Modeless, deleted when it closes.
#include "ui/common/top_most_host.h"

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

class AboutBox : public QWidget {
    Q_OBJECT
public:
    explicit AboutBox(TopMostHost& host, QWidget* parent = nullptr);

    // Shows the box held in slot, creating it first when there is none.
    static AboutBox* showOrRaise(QPointer<AboutBox>& slot, TopMostHost& host);

    // How links are opened; the desktop's handler unless replaced.
    using LinkOpener = std::function<void(const QUrl&)>;
    void setLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }

    // One step of the credits (Timer1, every 100 ms).
    void tick();
    // Where the credits picture is, in twips from the top of its window.
    int creditsTop() const { return creditsTop_; }
    // True while the maker's logo is the one shown.
    bool showsMakerLogo() const { return makerLogoShown_; }

    static QString versionLine(int major, int minor, int revision);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape, Enter and Return close the box, as they close a message box.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box's parts, top to bottom: the logo with the version line, the
    // window the credits scroll in, and the two links.
    void buildLogoAndVersion();
    void buildCredits(const QPalette& black);
    void buildLinks();
    // Draws the pictures for the screen's device pixel ratio; again only when
    // the box is on a screen of another ratio.
    void drawPictures();
    int pixels(int twips) const;
    void placeCredits();

    TopMostHost& host_;
    LinkOpener openLink_;
    int creditsTop_ = 0;
    bool makerLogoShown_ = false;
    double twipsPerPixel_ = 15.0;
    qreal picturesRatio_ = 0;
    bool screenWatched_ = false;

    QLabel* logo_ = nullptr;
    QLabel* versionLine_ = nullptr;
    QWidget* creditsBox_ = nullptr;
    QLabel* creditsPicture_ = nullptr;
    QLabel* emailLine_ = nullptr;
    QLabel* makerLine_ = nullptr; // Label1(2)
    QTimer* creditsTimer_ = nullptr;
    // The two hidden pictures the logo box takes turns showing.
    QPixmap productLogo_;
    QPixmap makerLogo_;
};
