#pragma once

#include "data/dto/server_episode.h"
#include "data/dto/video_detail.h"
#include "playback/progress_save_guard.h"
#include "platform/video/abstract_video_controller.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QObject;

// What the short player knows of one title of its feed: its detail and
// episodes once fetched, the episode it is on, the player it may hold and what
// was last drawn of it.
struct ShortTitleState
{
    bool loaded = false;
    bool fetching = false;
    bool fetchFailed = false;
    QString error;
    std::optional<VideoDetail> detail;
    std::optional<ServerEpisode> server;
    int episodeIndex = 0;
    std::unique_ptr<AbstractVideoController> controller;
    ProgressSaveGuard saves;
    int lastDrawnSecond = -1;
    bool lastPlaying = false;
    bool lastBuffering = false;
    bool errorReported = false;

    // The episode it is on; null without episodes.
    const EpisodeInput *episode() const;
};

// The feed's titles by slug, and the lifetime of their players. A released
// player stops at once and is deleted after the current signal emission, since
// the release may come from inside one of its own notifications.
class ShortTitleStates
{
public:
    // `receiver` is cut off from a released player's notifications;
    // `released` hears of each player before it goes.
    ShortTitleStates(QObject *receiver, std::function<void(AbstractVideoController *)> released);

    ShortTitleState *find(const QString &slug);
    const ShortTitleState *find(const QString &slug) const;
    // A new state for the title, the player of an earlier one released.
    ShortTitleState &renew(const QString &slug);
    // Releases the title's player; the state keeps its detail and episode.
    void release(ShortTitleState &state);
    // Releases the players of the titles more than one page away from `index`
    // (`indexOf` places a slug in the feed, −1 when gone); true when any went.
    bool releaseDistant(int index, const std::function<int(const QString &)> &indexOf);
    // Releases every player and forgets every title.
    void clear();
    // After releases: gives the freed decoder memory back to the system soon.
    void trimSoon();
    int livePlayers() const;

private:
    static constexpr int kTrimDelayMs = 600;

    QObject *_receiver;
    std::function<void(AbstractVideoController *)> _released;
    std::map<QString, ShortTitleState> _states;
};
