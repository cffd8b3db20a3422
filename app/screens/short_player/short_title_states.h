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

// What the short player knows of one title of its feed: where its life stands,
// its detail and episodes once fetched, the episode it is on, the player it may
// hold and what was last drawn of it.
struct ShortTitleState
{
    enum class Phase {
        Fetching, // its detail is being fetched
        Fetched,  // the detail came (with episodes or not); no player
        Opening,  // a player opens its episode
        Playing,  // its player is open (playing, or paused off screen)
        Failed,   // the detail or the episode failed: `error` says so
    };

    Phase phase = Phase::Fetching;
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
    // Its episode failed while playing (not while opening): the card says so,
    // and "Thử lại" goes on from `retryAt`, where it stopped.
    bool failedWhilePlaying = false;
    std::optional<double> retryAt;

    // The episode it is on; null without episodes.
    const EpisodeInput *episode() const;
    // Whether its detail has been asked for and answered (or failed).
    bool isLoaded() const { return phase != Phase::Fetching; }
    // Failed before any episode was known: a retry fetches the detail again.
    bool fetchFailed() const { return phase == Phase::Failed && !server; }
    // Failed: `error` is set and the page shows the error card.
    void fail(const QString &why);
};

// The feed's titles by slug, and the lifetime of their players, released by
// the players' one rule (after the current signal emission, since a release may
// come from inside one of the player's own notifications).
class ShortTitleStates
{
public:
    // `released` hears of each player before it goes; `trimContext` times the
    // memory trim after releases.
    ShortTitleStates(QObject *trimContext, std::function<void(AbstractVideoController *)> released);

    ShortTitleState *find(const QString &slug);
    const ShortTitleState *find(const QString &slug) const;
    // A new state for the title, the player of an earlier one released.
    ShortTitleState &renew(const QString &slug);
    // Releases the title's player; the state keeps its detail and episode, and
    // an open or opening title is back to Fetched.
    void release(ShortTitleState &state);
    // Releases the players of the titles more than one page away from `index`
    // (`indexOf` places a slug in the feed, −1 when gone); true when any went.
    bool releaseDistant(int index, const std::function<int(const QString &)> &indexOf);
    // Releases the title's player and forgets the title (it is fetched again).
    void forget(const QString &slug);
    // Releases every player and forgets every title.
    void clear();
    // After releases: gives the freed decoder memory back to the system soon.
    void trimSoon();
    int livePlayers() const;

private:
    static constexpr int kTrimDelayMs = 600;

    QObject *_trimContext;
    std::function<void(AbstractVideoController *)> _released;
    std::map<QString, ShortTitleState> _states;
};
