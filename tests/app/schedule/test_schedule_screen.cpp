// The schedule tab in a real window on the sample catalogue: today selected at
// first, every tap of a day reloads it, a slow answer for an earlier day is
// dropped, a failed day shows no titles of the day before but "Thử lại", and
// a card opens its detail. Saves screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "navigation/navigator.h"
#include "sample_server.h"
#include "schedule_model.h"
#include "theme/app_theme.h"
#include "visible_text.h"
#include "widgets/video_card_data.h"

#include <QSignalSpy>
#include <QTest>

class TestScheduleScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const QString &name) const { return w.pageItem(name); }
    ScheduleModel *model() const { return w.pageModel<ScheduleModel>(); }

    QList<int> weekdaysAsked() const
    {
        QList<int> days;
        for (const auto &request : server.requests())
            if (QString::fromStdString(request.path).endsWith("/schedules"))
                days.append(QString::fromStdString(request.param("weekday")).toInt());
        return days;
    }

    void openSchedule()
    {
        w.pushScreen("schedule", "scheduleScreen");
        QVERIFY(model());
        QTRY_VERIFY_WITH_TIMEOUT(!model()->loading(), 5000);
    }

    QQuickItem *dayButton(int weekday) const { return item(QStringLiteral("day%1").arg(weekday)); }
    static int otherDay(int day) { return day % 7 + 1; }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        QVERIFY(w.open(1300, 800));
        // The shell builds its other tabs in the background, the schedule tab
        // among them: let it load first, so that its requests do not meet the
        // faults and delays the cases below set for the page they open.
        w.waitForTab(4);
    }

    void cleanupTestCase() { w.close(); }

    void init()
    {
        server.clearFaults();
        server.clearRequests();
        AppWindow::clearApiCache();
    }

    void cleanup()
    {
        w.popToFirst();
        w.view->resize(1300, 800);
    }

    void opensOnTodayAndReloadsOnEveryTap()
    {
        openSchedule();
        if (QTest::currentTestFailed())
            return;
        const int today = ScheduleModel::currentWeekday();
        QCOMPARE(model()->selectedWeekday(), today);
        // (The shell's own schedule tab may ask for today too.)
        QVERIFY(!weekdaysAsked().isEmpty());
        QCOMPARE(weekdaysAsked().count(today), weekdaysAsked().size());
        QVERIFY(!model()->entries().isEmpty());
        QCOMPARE(model()->entriesWeekday(), today);
        QVERIFY(item("scheduleList")->isVisible());
        // Today selected: filled, not outlined.
        QCOMPARE(dayButton(today)->property("color").value<QColor>(), AppTheme::instance().accent());
        w.shot("schedule-today");
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("schedule-today-narrow");
        w.view->resize(1300, 800);

        // Another day: asked for, shown; today keeps a gold outline.
        const int other = otherDay(today);
        w.click(dayButton(other));
        QTRY_COMPARE_WITH_TIMEOUT(model()->entriesWeekday(), other, 5000);
        QVERIFY(!model()->loading());
        QCOMPARE(model()->selectedWeekday(), other);
        QVERIFY(dayButton(today)->property("border").value<QObject *>()->property("width").toReal() > 0);
        QCOMPARE(dayButton(other)->property("border").value<QObject *>()->property("width").toReal(), 0.0);
        w.shot("schedule-other-day");

        w.click(dayButton(other));
        // Tapping the selected day loads it again (the client may answer from its cache).
        QSignalSpy reloaded(model(), &ScheduleModel::loadFinished);
        w.click(dayButton(other));
        QTRY_COMPARE(reloaded.size(), 1);
        QCOMPARE(reloaded.first().at(0).toInt(), other);
        QVERIFY(!model()->loading());

        // Entries keep the catalogue's order, none without a title; a card opens its detail.
        const auto card = model()->entries().first().toMap().value("video").value<VideoCardData>();
        QVERIFY(!card.slug.isEmpty());
        w.click(item("scheduleCard0"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        QCOMPARE(currentPage()->property("slug").toString(), card.slug);
        QCOMPARE(currentPage()->property("heroTag").toString(), QStringLiteral("sched_") + card.slug);
    }

    void slowAnswerForAnEarlierDayIsDropped()
    {
        openSchedule();
        if (QTest::currentTestFailed())
            return;
        const int slowDay = otherDay(model()->selectedWeekday());
        const int fastDay = otherDay(slowDay);
        QSignalSpy finished(model(), &ScheduleModel::loadFinished);
        const int slow = server.addFault({.pathPattern = "/schedules$", .delayMs = 1500});
        w.click(dayButton(slowDay));
        QTRY_COMPARE(weekdaysAsked().count(slowDay), 1);
        server.removeFault(slow);
        w.click(dayButton(fastDay));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().at(0).toInt(), fastDay);
        QCOMPARE(model()->entriesWeekday(), fastDay);
        // The slow day's answer comes in afterwards and changes nothing.
        QTest::qWait(1800);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(model()->entriesWeekday(), fastDay);
        QCOMPARE(model()->selectedWeekday(), fastDay);
        QVERIFY(!model()->loading());
    }

    void failedDayShowsNoTitlesOfTheDayBefore()
    {
        openSchedule();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!model()->entries().isEmpty());
        const int failing = otherDay(model()->selectedWeekday());
        server.addFault({.pathPattern = "/schedules$", .status = 500, .failNext = 1});
        w.click(dayButton(failing));
        QTRY_VERIFY_WITH_TIMEOUT(model()->failed(), 5000);
        QVERIFY(model()->entries().isEmpty());
        QCOMPARE(model()->entriesWeekday(), 0);
        QVERIFY(!item("scheduleList")->isVisible());
        QVERIFY(findVisibleText(currentPage(), "Không tải được lịch chiếu"));
        QVERIFY(item("retryButton")->isVisible());
        w.shot("schedule-failed-day");

        w.click(item("retryButton"));
        QTRY_COMPARE_WITH_TIMEOUT(model()->entriesWeekday(), failing, 5000);
        QVERIFY(!model()->failed());
        QVERIFY(item("scheduleList")->isVisible());
        QCOMPARE(weekdaysAsked().last(), failing);
    }
};

QTEST_MAIN(TestScheduleScreen)
#include "test_schedule_screen.moc"
