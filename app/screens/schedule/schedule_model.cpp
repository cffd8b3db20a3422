/*
 * Loads the titles scheduled for one weekday and turns them into a list of maps for the view. A
 * day tap and a retry both go through load(), which runs the _load coroutine for the weekday
 * selected at that moment. _load announces the loading state, waits for the repository, then
 * publishes either entries or a failure.
 */
#include "schedule_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "widgets/video_card_data.h"

#include <QDate>

ScheduleModel::ScheduleModel(QObject *parent)
    : ScreenModel(parent)
    , _today(currentWeekday())
    , _weekday(_today)
{
}

int ScheduleModel::currentWeekday()
{
    return QDate::currentDate().dayOfWeek(); // Monday 1 … Sunday 7, local date
}

void ScheduleModel::load()
{
    fireAndForget(_load(_weekday), QStringLiteral("[ScheduleScreen] "));
}

void ScheduleModel::selectDay(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return;
    _weekday = weekday;
    load();
}

QCoro::Task<void> ScheduleModel::_load(int weekday)
{
    const auto ticket = _loads.next(this);
    // The old entries stay until the answer arrives, so meanwhile entriesWeekday() can differ from
    // selectedWeekday().
    _loading = true;
    _failed = false;
    emit stateChanged();
    VideoRepository repository;
    ScheduleData data;
    bool ok = true;
    try {
        data = co_await repository.getSchedules(weekday);
    } catch (const std::exception &) {
        ok = false;
    }
    // With a stale ticket no member is written, so the loading flag stays with the newer run.
    if (!ticket)
        co_return;
    _loading = false;
    _failed = !ok;
    _entries.clear();
    _entriesWeekday = 0;
    if (ok) {
        // Entries without a title take no space.
        for (const auto &entry : data.items) {
            if (!entry.video)
                continue;
            _entries.append(QVariantMap{
                {QStringLiteral("video"), QVariant::fromValue(VideoCardData::fromVideoItem(*entry.video))},
                {QStringLiteral("releaseTime"), entry.schedule ? entry.schedule->releaseTime.trimmed() : QString()}});
        }
        _entriesWeekday = weekday;
    }
    emit stateChanged();
    emit loadFinished(weekday, ok);
}

void ScheduleModel::openVideo(int index)
{
    if (index < 0 || index >= _entries.size())
        return;
    // The index counts the kept entries: if the second of three items had no video, index 1 opens
    // the third.
    const auto card = _entries.at(index).toMap().value(QStringLiteral("video")).value<VideoCardData>();
    Navigator::instance().pushRoute(
        detailRoute({card.slug, QStringLiteral("sched_") + card.slug, card.posterImageUrl}));
}

void ScheduleModel::_start()
{
    load();
}
