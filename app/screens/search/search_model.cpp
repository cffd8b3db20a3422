/*
 * Turns typed text into a repository search and its outcome into the one state the view shows.
 * Each text change cancels a running search and restarts the timer, or drops the results when the
 * text is too short. The timer and submit() both end in _search, which takes a ticket from _loads
 * and publishes its outcome only while that ticket holds.
 */
#include "search_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "widgets/video_card_data.h"

SearchModel::SearchModel(QObject *parent)
    : QObject(parent)
{
    _debounce.setSingleShot(true);
    _debounce.setInterval(kDebounceMs);
    connect(&_debounce, &QTimer::timeout, this, &SearchModel::_onDebounceTimeout);
}

SearchModel::BodyState SearchModel::bodyState() const
{
    // Loading is tested first because _search keeps the former query's results and _searched flag
    // while it waits.
    if (_loading)
        return BodyState::Loading;
    if (_failed)
        return BodyState::Error;
    if (_searched)
        return _results.isEmpty() ? BodyState::NoResults : BodyState::Results;
    return BodyState::Hint;
}

void SearchModel::textEdited(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    emit textChanged();
    // Stopped before the length check, so a text that has become too short leaves no search
    // pending.
    _debounce.stop();
    // A search in flight belongs to an older text: it must not fill the results now.
    if (_loading) {
        _loads.invalidate();
        _loading = false;
        emit stateChanged();
    }
    // Spaces around the text do not count: " a " has length 1 after trimming and drops the
    // results.
    if (text.trimmed().size() >= kMinLength) {
        _debounce.start();
        return;
    }
    _drop();
}

void SearchModel::_drop()
{
    _loads.invalidate();
    _results.clear();
    _resultsQuery.clear();
    _searched = false;
    _failed = false;
    _loading = false;
    emit stateChanged();
}

void SearchModel::submit()
{
    const QString query = _text.trimmed();
    if (query.size() < kMinLength)
        return;
    // Enter replaces the pending search: the same query is not sent twice.
    _debounce.stop();
    fireAndForget(_search(query), QStringLiteral("[SearchScreen] "));
}

void SearchModel::_onDebounceTimeout()
{
    _debounce.stop();
    const QString query = _text.trimmed();
    if (query.size() >= kMinLength)
        fireAndForget(_search(query), QStringLiteral("[SearchScreen] "));
}

// The query is taken by value: the coroutine still needs it after co_await, when the caller's
// local is gone.
QCoro::Task<void> SearchModel::_search(QString query)
{
    const auto ticket = _loads.next(this);
    _loading = true;
    _failed = false;
    emit stateChanged();
    VideoRepository repository;
    QList<VideoItem> items;
    bool ok = true;
    try {
        items = co_await repository.searchVideos(query);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ticket)
        co_return;
    _loading = false;
    // A failure leaves no results of an older query under the new text.
    _results = ok ? VideoCardData::listFrom(items) : QVariantList();
    _resultsQuery = ok ? query : QString();
    _searched = ok;
    _failed = !ok;
    emit stateChanged();
    emit searchFinished(query);
}

void SearchModel::openResult(int index)
{
    if (index < 0 || index >= _results.size())
        return;
    const auto card = _results.at(index).value<VideoCardData>();
    Navigator::instance().pushRoute(
        detailRoute({card.slug, QStringLiteral("search_") + card.slug, card.posterImageUrl}));
}
