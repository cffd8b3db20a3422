/*
 * Wraps a title source in a callable that yields an empty list once its owner is gone.
 */
#include "playback/short_feed_request.h"

namespace {

// The parameters are taken by value, so the coroutine keeps its own copies and does not depend on
// the lambda that called it.
QCoro::Task<QList<VideoItem>> moreWhileAlive(QPointer<QObject> owner, MoreTitlesSource *source)
{
    if (!owner)
        co_return QList<VideoItem>{};
    co_return co_await source->moreTitles();
}

} // namespace

ShortFeedRequest::MoreTitles ShortFeedRequest::moreFrom(QObject *owner, MoreTitlesSource *source)
{
    if (!owner || !source)
        return nullptr;
    QPointer<QObject> weak(owner);
    return [weak, source] { return moreWhileAlive(weak, source); };
}
