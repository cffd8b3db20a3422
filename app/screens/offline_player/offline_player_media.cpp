// The offline player as the desktop's media controls see it (MPRIS, media keys).
#include "offline_player_model.h"

#include "navigation/navigator.h"

// The callbacks read the members when they are called, so a title or path set later is still
// picked up.
void OfflinePlayerModel::_registerMedia()
{
    MediaSession::Source source;
    // While loading, _video may already hold a controller that is still opening, so none is handed
    // out until initPlayer has finished.
    source.video = [this] { return _loading ? nullptr : _video.get(); };
    source.track = [this] {
        return MediaSession::Track{QStringLiteral("offline/") + _filePath, _title, QString(), QString(), 0.0};
    };
    // Without the check for the top screen, a stop would pop whichever page lies over the player.
    source.stop = [] {
        Navigator &navigator = Navigator::instance();
        if (navigator.top() && navigator.top()->screenId == QLatin1String("offline_player"))
            navigator.maybePop();
    };
    _media = MediaSession::instance().add(std::move(source));
    _media->refreshOn(this, &OfflinePlayerModel::titleChanged);
    _media->refreshOn(this, &OfflinePlayerModel::stateChanged);
    _media->refreshOn(this, &OfflinePlayerModel::videoControllerChanged);
}
