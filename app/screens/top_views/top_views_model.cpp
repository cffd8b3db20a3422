/*
 * Loads the three rankings in one request and hands them to QML as card lists. _start() and a
 * retry both go through load(), which runs the coroutine _load(); stateChanged is emitted once
 * when loading begins and again when the result is in. The lists are indexed by Period.
 */
#include "top_views_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "widgets/video_card_data.h"

TopViewsModel::TopViewsModel(QObject *parent)
    : ScreenModel(parent)
{
}

QVariantList TopViewsModel::list(int period) const
{
    // The range check guards the array, since QML may pass an integer outside Day to Month.
    return period >= Day && period <= Month ? _lists[period] : QVariantList();
}

void TopViewsModel::load()
{
    fireAndForget(_load(), QStringLiteral("[TopViewsScreen] "));
}

QCoro::Task<void> TopViewsModel::_load()
{
    const auto ticket = _loads.next(this);
    _loading = true;
    _failed = false;
    emit stateChanged();
    VideoRepository repository;
    TopViewsData data;
    bool ok = true;
    try {
        data = co_await repository.getTopViews();
    } catch (const std::exception &) {
        ok = false;
    }
    // Checked before any member is written after the suspension, so an outdated load leaves the
    // state alone.
    if (!ticket)
        co_return;
    _loading = false;
    _failed = !ok;
    // A failed reload skips this block, so the rankings of an earlier success stay.
    if (ok) {
        const auto items = [](const std::optional<TopViewsPeriod> &period) {
            return period ? VideoCardData::listFrom(period->items) : QVariantList();
        };
        _lists[Day] = items(data.day);
        _lists[Week] = items(data.week);
        _lists[Month] = items(data.month);
    }
    emit stateChanged();
    emit loadFinished(ok);
}

void TopViewsModel::openVideo(int period, int index)
{
    const QVariantList items = list(period);
    if (index < 0 || index >= items.size())
        return;
    const auto card = items.at(index).value<VideoCardData>();
    Navigator::instance().pushRoute(
        detailRoute({card.slug, QStringLiteral("top_") + card.slug, card.posterImageUrl}));
}

void TopViewsModel::_start()
{
    load();
}
