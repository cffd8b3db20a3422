/*
 * Keeps one button state in step with the download engine: a listener, the first list load and a
 * finished tap all lead to refresh(), which asks the target callback for the current episode and
 * looks up its task. Work that resumes after a wait checks the owner before touching this object,
 * as the screen may have closed meanwhile.
 */
#include "playback/episode_download.h"

#include "core/fire_and_forget.h"
#include "theme/app_notify.h"

EpisodeDownload::EpisodeDownload(QObject *owner, DownloadService &engine, Target target, std::function<void()> changed,
                                 QString context)
    : _owner(owner), _target(std::move(target)), _changed(std::move(changed)), _context(std::move(context)),
      _engine(engine)
{
}

EpisodeDownload::~EpisodeDownload()
{
    stop();
}

void EpisodeDownload::start()
{
    // A second start() would otherwise overwrite the listener id and leave the first one
    // registered.
    if (_listener)
        return;
    QPointer<QObject> owner = _owner;
    _listener = _engine.addListener([this, owner] {
        if (owner)
            refresh();
    });
    fireAndForget(_loadList(), _context);
}

void EpisodeDownload::stop()
{
    if (_listener)
        _engine.removeListener(*_listener);
    _listener.reset();
}

QCoro::Task<void> EpisodeDownload::_loadList()
{
    // Copied into the coroutine, since members cannot be read once this object is gone.
    QPointer<QObject> owner = _owner;
    co_await _engine.ensureLoaded();
    if (owner)
        refresh();
}

void EpisodeDownload::refresh()
{
    DownloadButtonState state;
    if (const auto request = _target(); request) {
        const auto task = _engine.getTask(request->videoSlug, request->episodeSlug);
        state = DownloadButtonState::of(task, !request->m3u8Url.trimmed().isEmpty());
    }
    // Engine notifications that leave this episode's button as it was do not reach the changed
    // callback.
    if (state == _state)
        return;
    _state = state;
    _changed();
}

void EpisodeDownload::tap()
{
    fireAndForget(_tap(), _context);
}

QCoro::Task<void> EpisodeDownload::_tap()
{
    std::optional<DownloadRequest> request = _target();
    if (!request)
        co_return;
    QPointer<QObject> owner = _owner;
    QString toast;
    try {
        // Decided from the engine's loaded list, so a list still loading cannot make a paused task look new.
        toast = co_await tapDownloadButton(_engine, std::move(*request));
    } catch (const std::exception &error) {
        AppNotify::instance().error(QStringLiteral("Không thể tải xuống: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!toast.isEmpty())
        AppNotify::instance().success(toast);
    // The toasts above need no owner and appear even after the screen has closed.
    if (owner)
        refresh();
}
