#include "ui/main/transport_image_access.h"

#include "ui/main/transport_image.h"

TransportImageAccess::TransportImageAccess(TransportImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

TransportImage* TransportImageAccess::image() const
{
    return static_cast<TransportImage*>(widget());
}

QStringList TransportImageAccess::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TransportImageAccess::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A press and a release at once. Fast-forward and rewind act while held,
    // so Press makes them take the one step a quick click takes; a reader's
    // user steps further by pressing again. Queued, as a toolkit button's own
    // Press is: what the click starts (a message box, say) must not hold up
    // the reader's call.
    QMetaObject::invokeMethod(image(), &TransportImage::click, Qt::QueuedConnection);
}
