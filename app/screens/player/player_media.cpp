// The player screen as the desktop's media controls see it (MPRIS, media keys).
#include "player_screen_model.h"

#include "data/dto/media_url.h"
#include "navigation/navigator.h"
#include "playback/download_button_state.h"

#include <algorithm>

// Called once from componentComplete. The callbacks read the model at the moment they are asked,
// and the signals at the end are the ones on which the entry is refreshed.
void PlayerScreenModel::_registerMedia()
{
    MediaSession::Source source;
    source.video = [this] { return _video.get(); }; // the opened episode's, not one still opening
    source.track = [this] {
        // May be null; the id then ends in a slash and the title falls back to the video's own.
        const EpisodeInput *episode = _episode();
        MediaSession::Track track;
        track.id = QStringLiteral("player/") + _request.video.slug + QStringLiteral("/")
                   + (episode ? episode->slug : QString());
        const QString label = episode ? playbackEpisodeLabel(episode->name) : QString();
        track.title = label.isEmpty() ? videoTitle() : label + QStringLiteral(" - ") + videoTitle();
        track.album = videoTitle();
        // Prefers the poster and takes the thumb when there is none, the reverse of thumbImageUrl.
        track.artUrl = resolveMediaUrl(_request.video.poster.isEmpty() ? _request.video.thumb : _request.video.poster);
        return track;
    };
    // Has a value only while a pre-roll is showing. A negative length is reported as 0.
    source.ad = [this]() -> std::optional<MediaSession::Track> {
        if (!_preroll)
            return std::nullopt;
        return MediaSession::Track{QStringLiteral("ad/") + _preroll->id, QStringLiteral("Quảng cáo"), QString(), QString(),
                                   double(std::max<qint64>(0, _preroll->durationSeconds))};
    };
    source.canNext = [this] { return hasNext(); };
    source.canPrevious = [this] { return hasPrevious(); };
    source.next = [this] { next(); };
    source.previous = [this] { previous(); };
    source.play = [this] {
        if (_video && !_resumeOffer) // the resume sheet asks first
            _video->play();
    };
    source.stop = [this] {
        // Stop leaves the player, as back does (full screen first).
        Navigator &navigator = Navigator::instance();
        // Another page may lie over the player when the key is pressed; popping then would close
        // that page instead.
        if (navigator.top() && navigator.top()->screenId == QLatin1String("player")) {
            // Has to come before the pop: the guard set in componentComplete refuses to leave
            // while full screen is on, so one stop would not be enough.
            _viewController.exitFullScreen();
            navigator.maybePop();
        }
    };
    _media = MediaSession::instance().add(std::move(source));
    _media->refreshOn(this, &PlayerScreenModel::episodeChanged);
    _media->refreshOn(this, &PlayerScreenModel::videoControllerChanged);
    _media->refreshOn(this, &PlayerScreenModel::areaChanged);
    _media->refreshOn(this, &PlayerScreenModel::resumeOfferChanged);
}
