/*
 * Turns a title's playback state into a watch history entry. The title's state gives the server,
 * the episode and the player, the feed item gives the texts and pictures, and the joined entry
 * goes to the watch store without the caller waiting for the write.
 */
#include "short_player_model.h"

#include "core/fire_and_forget.h"
#include "data/local/watch_store.h"

// The short player's place in the watch history.

void ShortPlayerModel::_saveProgress(const QString &slug)
{
    const int index = _indexOf(slug);
    const VideoItem *item = index >= 0 ? _videos.at(index) : _currentItem();
    PlayState *state = _titles.find(slug);
    if (!item || !state || !state->server)
        return;
    // Guards the `serverData` lookup below.
    if (state->episodeIndex < 0 || state->episodeIndex >= state->server->serverData.size())
        return;
    AbstractVideoController *video = state->controller.get();
    // The entry below reads `video->duration()` without a null check, so `maySave` must refuse
    // whenever `initialized` is false.
    const bool initialized = video && video->isInitialized();
    const double position = initialized ? video->position() : 0.0;
    // Only an initialised player that has started has a place worth keeping:
    // a title merely swiped past writes nothing over the history.
    if (!state->saves.maySave(initialized, position))
        return;
    const EpisodeInput &episode = state->server->serverData[state->episodeIndex];
    // The player counts in seconds and the history in whole milliseconds: 12.5 s is stored as
    // 12500.
    WatchEntry entry({.videoId = item->id,
                      .videoSlug = item->slug,
                      .title = item->title,
                      .thumb = item->poster.isEmpty() ? item->thumb : item->poster,
                      .serverId = state->server->serverId,
                      .episodeSlug = episode.slug,
                      .episodeName = episode.name,
                      .positionMs = qint64(position * 1000.0),
                      .durationMs = qint64(video->duration() * 1000.0),
                      .updatedAt = std::nullopt,
                      .landscapeThumb = item->thumb,
                      .isShort = true});
    fireAndForget(_watch().saveProgress(entry), QStringLiteral("[ShortPlayer] progress not saved: "));
}
