#pragma once

#include "data/dto/download_task.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The download button of the playing episode (player screen and short player),
// from the download engine's task for it.
struct DownloadButtonState
{
    enum class Kind {
        Hidden,   // nothing to download: no HLS link and no task
        Download, // no task yet: a tap enqueues
        Active,   // queued or downloading: a progress ring, not tappable
        Done,     // completed: a tap says so
        Paused,   // a tap resumes the task
        Failed,   // a tap retries the task
    };

    Kind kind = Kind::Hidden;
    double progress = 0.0; // 0..1, for the ring
    int percent = 0;       // whole percent shown inside the ring
    bool indeterminate = false; // active with nothing loaded yet
    QString tooltip;
    QString icon; // "download", "done", "resume", "retry"; empty for the ring and hidden

    bool operator==(const DownloadButtonState &) const = default;

    static DownloadButtonState of(const std::optional<DownloadTask> &task, bool hasHlsLink);
};

// What a tap on the button does and the toast that tells the truth about it.
struct DownloadButtonAction
{
    enum class Kind { None, ShowDone, Enqueue, Resume, Retry };
    Kind kind = Kind::None;
    QString toast; // success toast shown after the action; empty: none

    // `episodeLabel` as playbackEpisodeLabel() gives it.
    static DownloadButtonAction forTap(DownloadButtonState::Kind state, const QString &episodeLabel,
                                       const QString &videoTitle);
};

// The episode's label in the players' toasts: trimmed; empty → "Tập 1"; "full"
// in any case → "Tập Full"; a whole number N → "Tập N"; otherwise the name.
QString playbackEpisodeLabel(const QString &episodeName);

class DownloadService;
struct DownloadRequest;


// A tap on the button: decides from the engine's loaded list (so a list still
// loading cannot make a paused task look new), enqueues, resumes or retries,
// and returns the success toast to show ("" when the tap does nothing).
QCoro::Task<QString> tapDownloadButton(DownloadService &engine, DownloadRequest request);
