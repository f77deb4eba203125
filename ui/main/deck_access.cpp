#include "ui/main/deck_access.h"

#include "display/picture_box.h"
#include "slider/glissor_interfaces.h"
#include "slider/host/ax_slider_host.h"
#include "ui/main/hot_label.h"
#include "ui/main/hot_label_access.h"
#include "ui/main/main_window.h"
#include "ui/main/transport_image.h"
#include "ui/main/transport_image_access.h"
#include "ui/main/volume_slider_access.h"

#include <QPointer>

namespace {

// The slider control's class as the toolkit names it; the player does not
// link the library that defines it.
const QString kSliderClass = QStringLiteral("glissor::") + QLatin1String(glissor::kClassName);

glissor::AxSliderHost* hostOf(QWidget* slider)
{
    auto* deck = slider ? qobject_cast<MainWindow*>(slider->parentWidget()) : nullptr;
    if (!deck)
        return nullptr;
    for (glissor::AxSliderHost* host : {deck->masterVolumeSlider(), deck->cdVolumeSlider()}) {
        if (host && host->widget() == slider)
            return host;
    }
    return nullptr;
}

QAccessibleInterface* deckInterface(const QString& key, QObject* object)
{
    // Only for the object's own class: asked for a base class, the
    // toolkit's view of that class stands.
    if (!object || key != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* image = qobject_cast<TransportImage*>(object))
        return new TransportImageAccess(image);
    if (auto* label = qobject_cast<HotLabel*>(object))
        return new HotLabelAccess(label);
    if (auto* box = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(box, QAccessible::StaticText);
    if (key == kSliderClass) {
        auto* slider = qobject_cast<QWidget*>(object);
        return new VolumeSliderAccess(slider, [at = QPointer<QWidget>(slider)] { return hostOf(at); });
    }
    return nullptr;
}

} // namespace

void installDeckAccess()
{
    // The toolkit ignores a factory it already holds.
    QAccessible::installFactory(deckInterface);
}
