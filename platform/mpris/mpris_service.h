#pragma once
// The player on the session bus as org.mpris.MediaPlayer2.quillon: the
// desktop's media keys and controls reach the player through it, and it
// tells them when the track, the state or the names change.
#include "platform/mpris/mpris_player.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace mpris {

inline constexpr char kServiceName[] = "org.mpris.MediaPlayer2.quillon";
inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

class MprisService : public QObject {
    Q_OBJECT
public:
    // desktopEntry: the name of the desktop entry without ".desktop".
    MprisService(MprisPlayer& player, QString desktopEntry, QObject* parent = nullptr);
    ~MprisService() override;

    // Registers the object and takes the service name. False (and nothing
    // registered) when the bus is not there or the name is taken.
    bool publish(QDBusConnection connection);
    bool published() const { return published_; }

    // Compares what the player shows now with what was last announced and
    // sends PropertiesChanged for what differs.
    void refresh();

    // The properties as the bus sees them.
    QString playbackStatus();
    QVariantMap metadata();
    const QString& desktopEntry() const { return desktopEntry_; }
    MprisPlayer& player() { return player_; }

private:
    // What was last announced, compared field by field.
    struct Shown {
        QString status;
        TrackInfo track;
        bool disc = false;
        double volume = 0;
    };
    Shown shownNow();

    MprisPlayer& player_;
    QString desktopEntry_;
    QDBusConnection connection_;
    bool published_ = false;
    Shown announced_;
};

} // namespace mpris
