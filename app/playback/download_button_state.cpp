/*
 * Maps a download task and the presence of a link to what the button shows, then maps that state
 * to an action and its toast. A tap runs the same two steps again on the loaded engine list, so
 * the decision rests on the task as it is then and not on what was last drawn. The toast text is
 * built before the engine call and handed back after it.
 */
#include "playback/download_button_state.h"

#include "services/download_service.h"

#include <QCoro/QCoroTask>

#include <cmath>

DownloadButtonState DownloadButtonState::of(const std::optional<DownloadTask> &task, bool hasHlsLink)
{
    // Starts as Hidden with zero progress and empty texts; each branch fills in only what differs.
    DownloadButtonState state;
    if (task) {
        switch (task->status) {
        case DownloadStatus::completed:
            state.kind = Kind::Done;
            state.progress = 1.0;
            state.percent = 100;
            state.tooltip = QStringLiteral("Đã tải");
            state.icon = QStringLiteral("done");
            return state;
        case DownloadStatus::queued:
        case DownloadStatus::downloading:
            state.kind = Kind::Active;
            state.progress = qBound(0.0, task->progress, 1.0);
            // Rounds down, so 0.996 shows 99 and an unfinished download does not read 100 early.
            // The bound above keeps the result within 0 to 100.
            state.percent = int(std::floor(state.progress * 100.0));
            // A queued task and one that has just begun both sit at zero, where a ring would look
            // empty.
            state.indeterminate = state.progress <= 0.0;
            return state;
        case DownloadStatus::paused:
            // The task keeps its own address: it resumes even if the episode lost its link.
            state.kind = Kind::Paused;
            state.progress = qBound(0.0, task->progress, 1.0);
            state.percent = int(std::floor(state.progress * 100.0));
            state.tooltip = QStringLiteral("Tiếp tục tải (%1%)").arg(state.percent);
            state.icon = QStringLiteral("resume");
            return state;
        case DownloadStatus::failed:
            state.kind = Kind::Failed;
            state.progress = qBound(0.0, task->progress, 1.0);
            state.percent = int(std::floor(state.progress * 100.0));
            state.tooltip = QStringLiteral("Tải lỗi – Thử lại");
            state.icon = QStringLiteral("retry");
            return state;
        }
    }
    // Reached without a task, so an existing task keeps its button even when the link is gone.
    if (!hasHlsLink)
        return state;
    state.kind = Kind::Download;
    state.tooltip = QStringLiteral("Tải xuống");
    state.icon = QStringLiteral("download");
    return state;
}

DownloadButtonAction DownloadButtonAction::forTap(DownloadButtonState::Kind state, const QString &episodeLabel,
                                                  const QString &videoTitle)
{
    const QString what = episodeLabel + QStringLiteral(" phim ") + videoTitle;
    switch (state) {
    case DownloadButtonState::Kind::Done:
        return {Kind::ShowDone, QStringLiteral("Tập này đã được tải xuống")};
    case DownloadButtonState::Kind::Download:
        return {Kind::Enqueue, QStringLiteral("Đã thêm ") + what + QStringLiteral(" vào danh sách tải!")};
    case DownloadButtonState::Kind::Paused:
        return {Kind::Resume, QStringLiteral("Tiếp tục tải ") + what + QStringLiteral("!")};
    case DownloadButtonState::Kind::Failed:
        return {Kind::Retry, QStringLiteral("Đang tải lại ") + what + QStringLiteral("!")};
    // Neither state reacts to a tap: the result is Kind::None with an empty toast.
    case DownloadButtonState::Kind::Hidden:
    case DownloadButtonState::Kind::Active:
        break;
    }
    return {};
}

QString playbackEpisodeLabel(const QString &episodeName)
{
    const QString name = episodeName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Tập 1");
    if (name.compare(QLatin1String("full"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Tập Full");
    // Starts true, which is right only because an empty name has returned above. Just 0 to 9 count
    // as digits: "07" gives "Tập 07" with its zero kept, while "7.5" comes back unchanged.
    bool allDigits = true;
    for (const QChar c : name)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    if (allDigits)
        return QStringLiteral("Tập ") + name;
    return name;
}

QCoro::Task<QString> tapDownloadButton(DownloadService &engine, DownloadRequest request)
{
    // The request is taken by value, so it stays alive in the coroutine across this wait; the
    // engine is a reference and must outlive it.
    co_await engine.ensureLoaded();
    const auto task = engine.getTask(request.videoSlug, request.episodeSlug);
    const auto state = DownloadButtonState::of(task, !request.m3u8Url.isEmpty());
    const auto action =
        DownloadButtonAction::forTap(state.kind, playbackEpisodeLabel(request.episodeName), request.videoTitle);
    switch (action.kind) {
    case DownloadButtonAction::Kind::Enqueue:
        // The request can be moved from here because the state and the toast have already been
        // worked out from it.
        co_await engine.enqueue(std::move(request));
        break;
    case DownloadButtonAction::Kind::Resume:
        // Resume and Retry come only from states that need a task, so the optional holds a value
        // here.
        co_await engine.resume(task->id);
        break;
    case DownloadButtonAction::Kind::Retry:
        co_await engine.retry(task->id);
        break;
    case DownloadButtonAction::Kind::ShowDone:
    case DownloadButtonAction::Kind::None:
        break;
    }
    // An engine call that throws skips this line, so the caller gets no success toast for a failed
    // action.
    co_return action.toast;
}
