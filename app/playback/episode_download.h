#pragma once

#include "playback/download_button_state.h"
#include "services/download_service.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The download button of the episode on a player's screen (the player and the
// short player): its state from the download engine, kept current while the
// screen is open, and a tap that enqueues, resumes or retries the episode and
// tells so in a toast.
class EpisodeDownload
{
public:
    // The episode on screen as the engine would download it; nullopt: none.
    using Target = std::function<std::optional<DownloadRequest>()>;

    // `owner` holds this; `changed` runs when the state changes; `context`
    // prefixes a failure written to the console.
    EpisodeDownload(QObject *owner, DownloadService &engine, Target target, std::function<void()> changed,
                    QString context);
    ~EpisodeDownload();
    EpisodeDownload(const EpisodeDownload &) = delete;
    EpisodeDownload &operator=(const EpisodeDownload &) = delete;

    const DownloadButtonState &state() const { return _state; }

    // Listens to the engine and reads its list once it has loaded (loading does not notify).
    void start();
    // Stops listening (the screen closes).
    void stop();
    // Reads the state again, after the episode on screen changed.
    void refresh();
    // A tap: enqueues a new episode, resumes a paused task or retries a failed one.
    void tap();

private:
    QCoro::Task<void> _loadList();
    QCoro::Task<void> _tap();

    QPointer<QObject> _owner;
    Target _target;
    std::function<void()> _changed;
    QString _context;
    DownloadService &_engine;
    std::optional<int> _listener;
    DownloadButtonState _state;
};
