#pragma once
// The player's icon as an icon engine: each size of kAppIconSizes is drawn
// when the toolkit asks for it rather than all of them up front. The small
// pictures, which tray icons repaint, are kept. The large ones are asked for
// only while a window is made (twice over, by the toolkit) and the window
// system keeps its own copy, so they are let go once the event loop runs.
#include <QIconEngine>
#include <QPixmap>
#include <QTimer>

#include <map>

class AppIconEngine final : public QIconEngine {
public:
    // Largest picture kept for good once drawn.
    static constexpr int kKeptSize = 48;

    AppIconEngine();

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override { return false; }
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QPixmap drawing(int size);

    std::map<int, QPixmap> kept_;
    QTimer releaseLarge_;
};
