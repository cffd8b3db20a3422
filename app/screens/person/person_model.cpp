#include "person_model.h"

#include "core/fire_and_forget.h"
#include "data/dto/media_url.h"
#include "data/repository/video_repository.h"
#include "startup/navigator.h"
#include "startup/screen_table.h"

PersonModel::PersonModel(QObject *parent)
    : QObject(parent)
    , _titles(new VideoPageList(this))
{
}

void PersonModel::setSlug(const QString &slug)
{
    if (slug == _slug)
        return;
    _slug = slug;
    emit slugChanged();
}

QString PersonModel::backdropUrl() const
{
    const VideoItem *first = _titles->at(0);
    return first ? first->posterImageUrl() : QString();
}

void PersonModel::load()
{
    fireAndForget(_load(), QStringLiteral("[PersonDetailScreen] "));
}

void PersonModel::loadMore()
{
    if (_loading || _loadingMore || !hasMore())
        return;
    fireAndForget(_loadMore(), QStringLiteral("[PersonDetailScreen] "));
}

void PersonModel::nearEndCheck(qreal offset, qreal maxExtent)
{
    if (offset >= maxExtent - kNearEnd)
        loadMore();
}

QCoro::Task<void> PersonModel::_load()
{
    const auto ticket = _loads.next(this);
    _loading = true;
    _loadingMore = false;
    emit stateChanged();
    VideoRepository repository;
    PersonDetailPage page;
    bool ok = true;
    try {
        page = co_await repository.getPersonDetailPage(_slug, 1);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ticket)
        co_return;
    _loading = false;
    if (ok) {
        const Person &person = page.person;
        _hasPerson = true;
        _name = person.name;
        _avatarUrl = person.avatar ? resolveMediaUrl(person.avatar->trimmed()) : QString();
        _bio = person.bio ? person.bio->trimmed() : QString();
        _birthYear = int(person.birthYear.value_or(0));
        _nationality = person.nationality ? person.nationality->trimmed() : QString();
        _videoCount = int(person.videoCount.value_or(0));
        _titles->clear();
        _titles->append(page.videos);
        _page = 1;
        _totalPages = int(page.totalPages);
    }
    emit stateChanged();
    emit loadFinished(1, ok);
}

QCoro::Task<void> PersonModel::_loadMore()
{
    const auto ticket = _loads.current(this);
    const int next = _page + 1;
    _loadingMore = true;
    emit stateChanged();
    VideoRepository repository;
    PersonDetailPage page;
    bool ok = true;
    try {
        page = co_await repository.getPersonDetailPage(_slug, next);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ticket)
        co_return;
    _loadingMore = false;
    // The person and the number of pages stay as first loaded.
    if (ok) {
        _titles->append(page.videos);
        _page = next;
    }
    emit stateChanged();
    emit loadFinished(next, ok);
}

void PersonModel::openVideo(int index)
{
    const VideoItem *item = _titles->at(index);
    if (!item)
        return;
    Navigator::instance().pushRoute(ScreenTable::route(QStringLiteral("detail"),
                                                       {{QStringLiteral("slug"), item->slug},
                                                        {QStringLiteral("heroTag"), QStringLiteral("person_") + item->slug},
                                                        {QStringLiteral("posterUrl"), item->posterImageUrl()}},
                                                       PageRoute::Transition::Expand));
}
