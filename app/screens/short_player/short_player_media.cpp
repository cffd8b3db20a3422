// The short player as the desktop's media controls see it (MPRIS, media keys):
// next and previous are the title's episodes, as the sideways swipe.
#include "short_player_model.h"

#include "playback/download_button_state.h"

#include <algorithm>

// Hands the media session callbacks that read this object when called, so they follow the page
// without being rebuilt. They capture this and must not outlive it; _media is the last member, so
// it is destroyed before the members they read.
void ShortPlayerModel::_registerMedia()
{
    MediaSession::Source source;
    source.video = [this] { return _currentController.data(); };
    source.track = [this] {
        const VideoItem *item = _currentItem();
        const EpisodeInput *episode = _currentEpisode();
        MediaSession::Track track;
        // Without an episode the last part is empty, as in "short/some-title/"; the prefix keeps
        // these ids apart from those of ads.
        track.id = QStringLiteral("short/") + (item ? item->slug : QString()) + QStringLiteral("/")
                   + (episode ? episode->slug : QString());
        const QString label = episodeLabel();
        track.title = label.isEmpty() ? title() : label + QStringLiteral(" - ") + title();
        track.album = title();
        track.artUrl = posterUrl();
        return track;
    };
    source.ad = [this]() -> std::optional<MediaSession::Track> {
        if (!_ad)
            return std::nullopt;
        return MediaSession::Track{QStringLiteral("ad/") + _ad->id, QStringLiteral("Quảng cáo"), QString(), QString(),
                                   double(std::max<qint64>(0, _ad->durationSeconds))};
    };
    // With 10 episodes, index 9 gives 10 < 10, so there is no next one; episodeDelta checks the
    // bounds again.
    source.canNext = [this] { return episodeIndex() + 1 < episodeCount(); };
    source.canPrevious = [this] { return episodeCount() > 0 && episodeIndex() > 0; };
    source.next = [this] { episodeDelta(1); };
    source.previous = [this] { episodeDelta(-1); };
    // Through the screen's own toggle, so the overlay and its paused state follow.
    source.play = [this] {
        // The toggle would pause a video that already plays, so a repeated play request is dropped
        // here.
        if (_currentController && !_currentController->isPlaying())
            togglePlayPause();
    };
    source.pause = [this] {
        if (_currentController && _currentController->isPlaying())
            togglePlayPause();
    };
    source.stop = [this] { back(); };
    _media = MediaSession::instance().add(std::move(source));
    _media->refreshOn(this, &ShortPlayerModel::titleChanged);
    _media->refreshOn(this, &ShortPlayerModel::episodeChanged);
    _media->refreshOn(this, &ShortPlayerModel::adChanged);
}
