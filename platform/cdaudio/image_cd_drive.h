#pragma once
// A disc image (.cue/.bin, .toc) as a drive. An image has no door, so the
// tray is kept in memory: opening it takes the disc away, closing it puts
// the same disc back.
#include "platform/cdaudio/cd_drive.h"

#include <QByteArray>

#include <memory>
#include <mutex>

// libcdio's own declaration, repeated so its header stays out of ours.
typedef struct _CdIo CdIo_t; // NOLINT(bugprone-reserved-identifier,modernize-use-using,readability-identifier-naming)

class ImageCdDrive : public CdDrive {
public:
    static std::shared_ptr<ImageCdDrive> open(const QString& path, QString* error);
    ~ImageCdDrive() override;

    QString description() const override { return path_; }
    TrayState trayState() override;
    std::optional<DiscToc> toc() override;
    bool openTray(QString* error) override;
    bool closeTray(QString* error) override;
    ReadStatus readAudio(long lsn, int count, std::uint8_t* out, unsigned generation) override;

private:
    ImageCdDrive(CdIo_t* cdio, QString path, QByteArray dataFile, DiscToc toc);
    // Whether the data file still holds sectors up to lsn (exclusive).
    bool dataFileReaches(long lsn) const;

    CdIo_t* const cdio_;
    const QString path_;
    // The .bin of a cue sheet, read at 2352 bytes a sector from its start;
    // empty where the sheet itself names several (.toc).
    const QByteArray dataFile_;
    const DiscToc toc_;
    std::mutex mutex_;
    TrayState tray_ = TrayState::ClosedWithDisc;
};
