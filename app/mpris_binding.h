#pragma once
// The running player as the desktop's media controls see it: every request
// goes through the same engine operations as the deck's buttons, so the
// deck's indicators and board follow, and a timer on the window thread
// tells the desktop what changed, whoever changed it.
#include "platform/mpris/mpris_player.h"
#include "platform/mpris/mpris_service.h"

#include <QObject>
#include <QTimer>

class QuillonApp;

class MprisBinding final : public QObject, public mpris::MprisPlayer {
    Q_OBJECT
public:
    explicit MprisBinding(QuillonApp& app, QObject* parent = nullptr);

    // False when there is no session bus: the player runs on without it.
    bool publish(QDBusConnection connection);
    mpris::MprisService& service() { return service_; }

    mpris::Playback playback() override;
    mpris::TrackInfo track() override;
    int64_t positionUs() override;
    bool hasDisc() override;

    void raise() override;
    void quit() override;
    void play() override;
    void pause() override;
    void playPause() override;
    void stop() override;
    void next() override;
    void previous() override;
    bool seekTo(int64_t positionUs) override;
    double volume() override;
    void setVolume(double level) override;

private:
    QuillonApp& app_;
    mpris::MprisService service_;
    QTimer watch_;
    // The device is asked for a track's length once per disc and track.
    int32_t lengthSerial_ = 0;
    int lengthTrack_ = 0;
    int64_t lengthUs_ = 0;
};
