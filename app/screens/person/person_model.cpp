#include "person_model.h"

#include "core/fire_and_forget.h"
#include "data/dto/media_url.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"

#include <optional>

namespace {

const QString kContext = QStringLiteral("[PersonDetailScreen] ");

// A further page of the person's titles; the number of pages stays as page 1 said.
QCoro::Task<PageLoader::Page> fetchTitles(QString slug, int totalPages, int page)
{
    VideoRepository repository;
    const PersonDetailPage answer = co_await repository.getPersonDetailPage(slug, page);
    co_return PageLoader::Page{answer.videos, page < totalPages};
}

} // namespace

PersonModel::PersonModel(QObject *parent)
    : ScreenModel(parent)
    , _titles(new VideoPageList(this))
    , _pages(this, _titles, [this] { emit stateChanged(); }, PageLoader::Reload::KeepsList, false)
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
    fireAndForget(_load(), kContext);
}

void PersonModel::loadMore()
{
    if (_pages.canLoadMore())
        fireAndForget(_loadMore(), kContext);
}

void PersonModel::nearEndCheck(qreal offset, qreal maxExtent)
{
    if (PageLoader::nearEnd(offset, maxExtent))
        loadMore();
}

QCoro::Task<void> PersonModel::_load()
{
    // Page 1 carries the person too: the loader's steps, with the person between them.
    const auto ticket = _pages.beginFirst();
    VideoRepository repository;
    std::optional<PersonDetailPage> page;
    try {
        page = co_await repository.getPersonDetailPage(_slug, 1);
    } catch (const std::exception &) {
    }
    if (!ticket)
        co_return;
    if (!page) {
        _pages.firstFailed();
        emit loadFinished(1, false);
        co_return;
    }
    const Person &person = page->person;
    _hasPerson = true;
    _name = person.name;
    _avatarUrl = person.avatar ? resolveMediaUrl(person.avatar->trimmed()) : QString();
    _bio = person.bio ? person.bio->trimmed() : QString();
    _birthYear = int(person.birthYear.value_or(0));
    _nationality = person.nationality ? person.nationality->trimmed() : QString();
    _videoCount = int(person.videoCount.value_or(0));
    _totalPages = int(page->totalPages);
    _pages.firstLoaded({page->videos, 1 < _totalPages});
    emit loadFinished(1, true);
}

QCoro::Task<void> PersonModel::_loadMore()
{
    // The fetch is built before the co_await, not inside it: GCC 12 destroys a lambda
    // (or any aggregate) temporary of a co_await expression twice, which released the
    // captured slug's string once too often and freed it under the page still showing it.
    PageLoader::Fetch fetch = [slug = _slug, totalPages = _totalPages](int page) {
        return fetchTitles(slug, totalPages, page);
    };
    const auto outcome = co_await _pages.loadMore(std::move(fetch));
    if (outcome.ended())
        emit loadFinished(outcome.page, outcome.loaded());
}

void PersonModel::openVideo(int index)
{
    const VideoItem *item = _titles->at(index);
    if (!item)
        return;
    Navigator::instance().pushRoute(
        detailRoute({item->slug, QStringLiteral("person_") + item->slug, item->posterImageUrl()}));
}

void PersonModel::_start()
{
    load();
}
