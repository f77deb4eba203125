/*
 * Holds the three stream levels in memory, seeded from an INI file at construction, and pushes
 * each change straight into the shared StreamFilter. setValue() only marks the levels as unsaved.
 * save() writes all three keys together and clears that mark only when QSettings reports no error,
 * so a failed write is tried again on the next save.
 */
#include "platform/mixer/stream_levels.h"

#include "platform/paths/paths.h"

#include <QSettings>

namespace mixer {
namespace {

const QString kVolumeKey = QStringLiteral("CdStream/Volume");
const QString kBassKey = QStringLiteral("CdStream/Bass");
const QString kTrebleKey = QStringLiteral("CdStream/Treble");

const QString& keyFor(StreamControl control)
{
    switch (control) {
    case StreamControl::Volume:
        return kVolumeKey;
    case StreamControl::Bass:
        return kBassKey;
    case StreamControl::Treble:
        return kTrebleKey;
    }
    return kVolumeKey;
}

uint32_t& fieldFor(StreamSettings& settings, StreamControl control)
{
    switch (control) {
    case StreamControl::Volume:
        return settings.volume;
    case StreamControl::Bass:
        return settings.bass;
    case StreamControl::Treble:
        return settings.treble;
    }
    return settings.volume;
}

} // namespace

QString StreamLevels::defaultFilePath()
{
    return paths::configDirectory() + QStringLiteral("cdstream.ini");
}

StreamLevels::StreamLevels(QString filePath) : filePath_(std::move(filePath))
{
    const QSettings file(filePath_, QSettings::IniFormat);
    for (StreamControl control : {StreamControl::Volume, StreamControl::Bass, StreamControl::Treble}) {
        bool ok = false;
        const uint stored = file.value(keyFor(control)).toUInt(&ok);
        // A key that is missing, not a number, or above 65535 keeps its StreamSettings default, so
        // one bad entry does not spoil the others.
        if (ok && stored <= uint32_t{65535})
            fieldFor(settings_, control) = stored;
    }
    filter_ = std::make_shared<StreamFilter>(settings_);
}

uint32_t StreamLevels::value(StreamControl control) const
{
    // fieldFor only reads through the reference here, so settings_ is not modified despite the
    // cast.
    return fieldFor(const_cast<StreamSettings&>(settings_), control);
}

void StreamLevels::setValue(StreamControl control, uint32_t value)
{
    uint32_t& field = fieldFor(settings_, control);
    value = std::min(value, uint32_t{65535});
    // An unchanged value neither marks the file as unsaved nor rebuilds the filters.
    if (field == value)
        return;
    field = value;
    unsaved_ = true;
    filter_->apply(settings_);
}

bool StreamLevels::save()
{
    if (!unsaved_)
        return true;
    QSettings file(filePath_, QSettings::IniFormat);
    for (StreamControl control : {StreamControl::Volume, StreamControl::Bass, StreamControl::Treble})
        file.setValue(keyFor(control), fieldFor(settings_, control));
    file.sync();
    unsaved_ = file.status() != QSettings::NoError;
    return !unsaved_;
}

} // namespace mixer
