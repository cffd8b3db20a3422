#include "playback/controls_core.h"
#include "playback/playback_core.h"
#include "platform/video/signal_or_end.h"
#include "widgets/player/scripted_video_controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Runs a task to its end or gives up after `ms` (the task keeps its frame).
template <typename T>
std::optional<T> runFor(QCoro::Task<T> task, int ms)
{
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<void> { result = co_await std::move(task); };
    auto started = runner();
    QTest::qWaitFor([&] { return result.has_value(); }, ms);
    return result;
}

} // namespace

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void answered(bool value);
};

class TestPlaybackCore : public QObject
{
    Q_OBJECT

private slots:
    // Opening: in time, failing, too slow, and released while it opens (the
    // wait ends on the player's end instead of hanging).
    void opened_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opens") << "open" << true;
        QTest::newRow("fails") << "fail" << false;
        QTest::newRow("too slow") << "silent" << false;
        QTest::newRow("released") << "release" << false;
    }
    void opened()
    {
        QFETCH(QString, script);
        QFETCH(bool, opened);
        auto video = std::make_unique<ScriptedVideoController>();
        video->initialized = false;
        QPointer<AbstractVideoController> watched = video.get();
        if (script == "open")
            QTimer::singleShot(20, video.get(), [v = video.get()] { v->setInitialized(); });
        else if (script == "fail")
            QTimer::singleShot(20, video.get(), [v = video.get()] { v->fail("404"); });
        else if (script == "release")
            QTimer::singleShot(20, [&video] { releasePlayer(std::move(video), ReleaseTiming::Later); });
        const auto result = runFor(PlaybackCore::opened(watched, 300ms), 3000);
        QVERIFY2(result.has_value(), "the wait never ended");
        QCOMPARE(*result, opened);
    }

    // A released player falls silent and stops at once; "later" keeps it until
    // the current emission is over, "now" deletes it at once.
    void release()
    {
        auto later = std::make_unique<ScriptedVideoController>();
        later->playing = true;
        ScriptedVideoController *raw = later.get();
        QPointer<AbstractVideoController> watched = raw;
        QSignalSpy changed(raw, &AbstractVideoController::changed);
        releasePlayer(std::move(later), ReleaseTiming::Later);
        QVERIFY(watched);
        QCOMPARE(raw->commands, QStringList{"pause"});
        QCOMPARE(changed.size(), 0); // silent: nobody hears the pause
        QTRY_VERIFY(!watched);

        auto now = std::make_unique<ScriptedVideoController>();
        watched = now.get();
        releasePlayer(std::move(now), ReleaseTiming::Now);
        QVERIFY(!watched);
        releasePlayer(nullptr, ReleaseTiming::Now); // nothing to release
    }

    // The wait for a signal yields its arguments, or nothing when the sender goes.
    void signalOrEndWait()
    {
        auto emitter = std::make_unique<Emitter>();
        QTimer::singleShot(10, emitter.get(), [e = emitter.get()] { emit e->answered(true); });
        auto answered = [](Emitter *e) -> QCoro::Task<int> {
            auto wait = signalOrEnd(e, &Emitter::answered);
            const auto args = co_await wait;
            co_return args ? (std::get<0>(*args) ? 1 : 0) : -1;
        };
        QCOMPARE(runFor(answered(emitter.get()), 2000).value_or(-2), 1);
        QTimer::singleShot(10, [&emitter] { emitter.reset(); });
        QCOMPARE(runFor(answered(emitter.get()), 2000).value_or(-2), -1);
    }

    // The controls' hide timer: open sheets hold it; closing the last restarts it.
    void autoHideHolds()
    {
        int hidden = 0;
        ControlsAutoHide timer(5000ms, [&hidden] { ++hidden; });
        timer.restart();
        QVERIFY(timer.isActive());
        timer.hold();
        timer.hold();
        QVERIFY(!timer.isActive());
        timer.restart();
        QVERIFY(!timer.isActive());
        timer.release();
        QVERIFY(!timer.isActive());
        timer.release();
        QVERIFY(timer.isActive());
        timer.release(); // more closes than opens change nothing
        timer.fire();
        QCOMPARE(hidden, 1);
        QVERIFY(!timer.isActive());

        SeekDrag drag;
        drag.start(1000);
        drag.move(65432.9);
        QVERIFY(drag.isActive());
        QCOMPARE(drag.end(), 65.432);
        QVERIFY(!drag.isActive());
    }
};

QTEST_MAIN(TestPlaybackCore)
#include "test_playback_core.moc"
