#include "ui/icon/app_icon_engine.h"

#include "ui/icon/app_icon.h"

#include <QPainter>

namespace {

// The size whose picture serves a request: the smallest that covers it,
// or the largest there is; compared by area.
int drawingSizeFor(const QSize& request)
{
    const qint64 wanted = qint64(request.width()) * request.height();
    for (int size : kAppIconSizes)
        if (qint64(size) * size >= wanted)
            return size;
    return kAppIconSizes.back();
}

} // namespace

AppIconEngine::AppIconEngine()
{
    releaseLarge_.setSingleShot(true);
    releaseLarge_.setInterval(0);
    QObject::connect(&releaseLarge_, &QTimer::timeout,
                     [this] { kept_.erase(kept_.upper_bound(kKeptSize), kept_.end()); });
}

void AppIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize AppIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const int side = drawingSizeFor(size);
    QSize actual(side, side);
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

// Scaled as an icon made from pictures scales. The other looks (disabled,
// selected) are the toolkit's own; only the normal look bypasses it, since
// the toolkit keeps every picture it hands out in its pixmap cache.
QPixmap AppIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (size.isEmpty())
        return {};
    const QPixmap picture = drawing(drawingSizeFor(size));
    if (mode != QIcon::Normal)
        return QIcon(picture).pixmap(size, mode, state);
    const QSize actual = actualSize(size, mode, state);
    return picture.size() == actual ? picture : picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QList<QSize> AppIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off)
        for (int size : kAppIconSizes)
            sizes.append(QSize(size, size));
    return sizes;
}

QString AppIconEngine::key() const
{
    return QStringLiteral("QuillonAppIcon");
}

QIconEngine* AppIconEngine::clone() const
{
    return new AppIconEngine;
}

QPixmap AppIconEngine::drawing(int size)
{
    if (const auto found = kept_.find(size); found != kept_.end())
        return found->second;
    if (size > kKeptSize)
        releaseLarge_.start();
    return kept_.emplace(size, QPixmap::fromImage(drawAppIcon(size))).first->second;
}

QIcon appIcon()
{
    return QIcon(new AppIconEngine);
}
