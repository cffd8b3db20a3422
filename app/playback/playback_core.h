#pragma once

#include "playback/playback_rules.h"
#include "playback/playback_services.h"
#include "playback/progress_save_guard.h"
#include "platform/video/abstract_video_controller.h"
#include "platform/wake_lock.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

// When a released player goes: at once (its owner is going), or after the
// current signal emission (the release may come from inside one of its own
// notifications).
enum class ReleaseTiming { Later, Now };

// Releases a player by the one rule: it falls silent at once (every signal but
// destroyed(), so a wait for it to open wakes and ends), stops, and is deleted
// now or after the current emission. Safe on an empty pointer.
void releasePlayer(std::unique_ptr<AbstractVideoController> video, ReleaseTiming when);

// What the three players share: their services, opening an episode's stream
// through the video layer with the open limit, the proxy's readiness, the
// screen wake lock, and the watch history written through a ProgressSaveGuard.
// A player composes one and adds only its own screen's rules.
class PlaybackCore
{
public:
    // `context` tags the console lines of failures ("[PlayerScreen]").
    PlaybackCore(PlaybackServices services, QString context);
    ~PlaybackCore();
    PlaybackCore(const PlaybackCore &) = delete;
    PlaybackCore &operator=(const PlaybackCore &) = delete;

    const PlaybackServices &services() const { return _services; }
    WatchStore &watchStore() const { return _services.watchStore(); }
    DownloadService &downloadService() const { return _services.downloadService(); }
    AdService &adService() const { return _services.adService(); }
    const QString &context() const { return _context; }

    // The proxy configuration fetch, started on entry and not awaited.
    void startProxyFetch() const;
    // Completes once the proxy configuration is known (at once after the fetch).
    static QCoro::Task<void> proxyReady();

    // Makes the player of a catalogue stream, paused; nullptr for a link that
    // is not a web address. The caller shows it (its picture lets mpv open) and
    // then awaits opened().
    std::unique_ptr<AbstractVideoController> makePlayer(const QString &link) const;
    // Waits until `video` has opened, at most `limit`: true once it has; false
    // when it failed, passed the limit, or was released meanwhile.
    static QCoro::Task<bool> opened(QPointer<AbstractVideoController> video,
                                    std::chrono::milliseconds limit = Playback::kOpenLimit);

    // Where "Thử lại" reopens a player that failed after opening (its error()
    // set: the stream broke off, ended short or stalled): the place it stopped;
    // nothing when that is the start.
    static std::optional<double> retryPlace(const AbstractVideoController &video);

    // The screen wake lock, held while `on`.
    void holdWakeLock(bool on);
    bool holdsWakeLock() const { return _wakeHold.has_value(); }

    // Writes the place reached in `episode` to the watch history when the guard
    // allows it now (an initialised player that has reached its resumed place).
    void saveProgress(ProgressSaveGuard &saves, const PlaybackTitle &title, const ServerEpisode &server,
                      const EpisodeInput &episode, const AbstractVideoController *video) const;

    // The episode as a download request (the download button's target).
    static DownloadRequest downloadRequest(const PlaybackTitle &title, const ServerEpisode &server,
                                           const EpisodeInput &episode)
    {
        return playbackDownloadRequest(title, server, episode);
    }

private:
    PlaybackServices _services;
    QString _context;
    std::optional<WakeLock::Hold> _wakeHold;
};
