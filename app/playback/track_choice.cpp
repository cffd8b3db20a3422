/*
 * Mirrors the video's tracks as an audio and a subtitle list, and applies the title's remembered
 * choice to them. A track report runs through _onTracks(), which refreshes the lists, signals a
 * difference and then calls _applyMemory(). A user's choice goes the other way: it is stored if
 * there is a memory and a title key, then passed to the video. The lists are not touched by a
 * choice, so labels and current marks move with the next report.
 */
#include "playback/track_choice.h"

#include <QVariantMap>

#include <algorithm>

namespace {

using TrackPick = PlayerPreferences::TrackPick;

TrackPick pickOf(const MediaTrack &track) { return TrackPick{track.title, track.language}; }

// The result points into the given list, which must stay alive and unchanged while it is used. The
// label methods rely on this to work out the track's position.
const MediaTrack *selectedOf(const QList<MediaTrack> &tracks)
{
    const auto at = std::find_if(tracks.begin(), tracks.end(), [](const MediaTrack &track) { return track.selected; });
    return at == tracks.end() ? nullptr : &*at;
}

const MediaTrack *byId(const QList<MediaTrack> &tracks, int id)
{
    const auto at = std::find_if(tracks.begin(), tracks.end(), [id](const MediaTrack &track) { return track.id == id; });
    return at == tracks.end() ? nullptr : &*at;
}

// Matches on title and language, not on id; if several tracks share both, the first is taken.
const MediaTrack *byPick(const QList<MediaTrack> &tracks, const TrackPick &pick)
{
    const auto at = std::find_if(tracks.begin(), tracks.end(),
                                 [&pick](const MediaTrack &track) { return pickOf(track) == pick; });
    return at == tracks.end() ? nullptr : &*at;
}

QVariantMap item(int id, const QString &label, bool current)
{
    return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("current"), current}};
}

QVariantList itemsOf(const QList<MediaTrack> &tracks)
{
    QVariantList items;
    for (qsizetype i = 0; i < tracks.size(); ++i)
        items.append(item(tracks[i].id, TrackChoice::label(tracks[i], int(i) + 1), tracks[i].selected));
    return items;
}

} // namespace

TrackChoice::TrackChoice(QObject *parent) : QObject(parent) {}

void TrackChoice::setMemory(PlayerPreferences *memory)
{
    // Memory, title key and video may be set in any order: each setter ends in _applyMemory(),
    // which does nothing until all three are there.
    _memory = memory;
    _applyMemory();
}

void TrackChoice::setTitleKey(const QString &titleKey)
{
    if (titleKey == _titleKey)
        return;
    _titleKey = titleKey;
    _applyMemory();
}

void TrackChoice::attach(AbstractVideoController *video)
{
    if (video == _video)
        return;
    // Without this, track reports of the previous video would still trigger a refresh.
    disconnect(_connection);
    _video = video;
    if (video)
        _connection = connect(video, &AbstractVideoController::tracksChanged, this, &TrackChoice::_onTracks);
    // Reads the tracks at once instead of waiting for a report; with no video this empties both
    // lists.
    _onTracks();
}

QString TrackChoice::label(const MediaTrack &track, int number)
{
    if (!track.title.trimmed().isEmpty())
        return track.title.trimmed();
    if (!track.language.trimmed().isEmpty())
        return track.language.trimmed();
    // A third audio track with neither title nor language reads "Âm thanh 3".
    return (track.kind == MediaTrack::Kind::Audio ? QStringLiteral("Âm thanh %1") : QStringLiteral("Phụ đề %1"))
        .arg(number);
}

void TrackChoice::_onTracks()
{
    QList<MediaTrack> audio, subtitles;
    if (_video) {
        // Any kind other than Audio lands in the subtitle list.
        for (const MediaTrack &track : _video->tracks())
            (track.kind == MediaTrack::Kind::Audio ? audio : subtitles).append(track);
    }
    // Compared before the lists are overwritten. The memory is applied below even when they are
    // equal.
    const bool same = audio == _audio && subtitles == _subtitles;
    _audio = audio;
    _subtitles = subtitles;
    if (!same)
        emit changed();
    _applyMemory();
}

// Selects the remembered tracks where the file has them; nothing otherwise.
void TrackChoice::_applyMemory()
{
    if (!_video || !_memory || _titleKey.isEmpty())
        return;
    if (const auto pick = _memory->audioTrack(_titleKey)) {
        const MediaTrack *track = byPick(_audio, *pick);
        // A track that is already selected is not selected again, so repeated reports do not
        // repeat the request.
        if (track && !track->selected)
            _video->selectAudioTrack(track->id);
    }
    // Three cases: nothing remembered leaves the stream's default, a remembered "off" hides a
    // shown subtitle, and a remembered track is selected if the list has it.
    if (const auto pick = _memory->subtitleTrack(_titleKey)) {
        const MediaTrack *shown = selectedOf(_subtitles);
        if (pick->isOff()) {
            if (shown)
                _video->selectSubtitleTrack(0);
        } else if (const MediaTrack *track = byPick(_subtitles, *pick); track && !track->selected) {
            _video->selectSubtitleTrack(track->id);
        }
    }
}

QVariantList TrackChoice::audioItems() const { return itemsOf(_audio); }

QVariantList TrackChoice::subtitleItems() const
{
    // The off entry is the current one exactly when no subtitle track is selected.
    QVariantList items{item(0, QString::fromUtf8(kOffText), !selectedOf(_subtitles))};
    items.append(itemsOf(_subtitles));
    return items;
}

QString TrackChoice::audioLabel() const
{
    const MediaTrack *track = selectedOf(_audio);
    // The distance from the start of the list gives the number: the track at index 2 is number 3,
    // as in audioItems().
    return track ? label(*track, int(track - _audio.constData()) + 1) : QString();
}

QString TrackChoice::subtitleLabel() const
{
    const MediaTrack *track = selectedOf(_subtitles);
    return track ? label(*track, int(track - _subtitles.constData()) + 1) : QString::fromUtf8(kOffText);
}

void TrackChoice::chooseAudio(int id)
{
    const MediaTrack *track = byId(_audio, id);
    // An unknown id leaves before the memory is written, so it cannot replace a remembered choice.
    if (!_video || !track)
        return;
    if (_memory && !_titleKey.isEmpty())
        _memory->setAudioTrack(_titleKey, pickOf(*track));
    _video->selectAudioTrack(id);
}

void TrackChoice::chooseSubtitle(int id)
{
    // Zero and negative ids mean off, while a positive id missing from the list is ignored.
    const MediaTrack *track = id > 0 ? byId(_subtitles, id) : nullptr;
    if (!_video || (id > 0 && !track))
        return;
    // Off is stored as an empty pick, which differs from having no pick: it keeps subtitles off in
    // the next episode too.
    if (_memory && !_titleKey.isEmpty())
        _memory->setSubtitleTrack(_titleKey, track ? pickOf(*track) : TrackPick{});
    _video->selectSubtitleTrack(track ? id : 0);
}
