#pragma once

#include "core/load_generation.h"
#include "navigation/screen_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The schedule tab: which titles get new episodes on the selected weekday
// (1 Monday … 7 Sunday, today at first). Every tap of a day reloads it and
// only the newest selection may fill the list; a failed day shows no titles
// of the day before, but an error and "Thử lại".
class ScheduleModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int selectedWeekday READ selectedWeekday NOTIFY stateChanged)
    Q_PROPERTY(int todayWeekday READ todayWeekday CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY stateChanged)

public:
    explicit ScheduleModel(QObject *parent = nullptr);

    static int currentWeekday();

    int selectedWeekday() const { return _weekday; }
    int todayWeekday() const { return _today; }
    bool loading() const { return _loading; }
    bool failed() const { return _failed; }
    // One map per entry with a title: "video" (the card) and "releaseTime" (may be empty).
    QVariantList entries() const { return _entries; }
    // The weekday the shown entries belong to (0 while none are shown).
    int entriesWeekday() const { return _entriesWeekday; }

    // The first load (the screen calls it once).
    Q_INVOKABLE void load();
    // A tap of a day button: selects it and reloads, also when already selected.
    Q_INVOKABLE void selectDay(int weekday);
    // "Thử lại" after a failed day.
    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void openVideo(int index);

signals:
    void stateChanged();
    void loadFinished(int weekday, bool ok);

protected:
    // Opening: today's titles.
    void _start() override;

private:
    QCoro::Task<void> _load(int weekday);

    LoadGeneration _loads;
    int _today;
    int _weekday;
    bool _loading = true;
    bool _failed = false;
    QVariantList _entries;
    int _entriesWeekday = 0;
};
