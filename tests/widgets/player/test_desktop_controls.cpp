/*
 * Checks the desktop controls model without a window, using a scripted video, a player view
 * controller and a clock that moves only when told. Keys, taps, wheel steps and drags are fed to
 * the model as method calls, and the results are read from the recorded commands, the video's
 * fields and the redraw signal. Timer expiry is simulated by calling its handler, so no test has
 * to wait.
 */
#include "core/clock.h"
#include "playback/desktop_controls_model.h"
#include "widgets/player/scripted_video_controller.h"

#include <QSignalSpy>
#include <QTest>

// The desktop controls' rules, driven through a scripted video.
class TestDesktopControls : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Members are destroyed in reverse order, so the controls go before the clock, view and
        // video they were given pointers to.
        ScriptedVideoController video;
        PlayerViewController view;
        ManualClock clock;
        DesktopControlsModel controls;
        Fixture()
        {
            view.setVideoController(&video);
            controls.setClock(&clock);
            controls.attach(&view);
        }
    };

private slots:
    void seekIsClamped_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("target");
        // The arrow keys move by 10 seconds within 0 and the 100 second duration: 95 + 10 = 105 is
        // held at 100, and 4 - 10 = -6 at 0.
        QTest::newRow("right near the end") << 95.0 << int(Qt::Key_Right) << 100.0;
        QTest::newRow("left near the start") << 4.0 << int(Qt::Key_Left) << 0.0;
        QTest::newRow("right in the middle") << 40.0 << int(Qt::Key_Right) << 50.0;
    }
    void seekIsClamped()
    {
        QFETCH(double, position);
        QFETCH(int, key);
        QFETCH(double, target);
        Fixture f;
        // The field is written without a signal, so the result is right only if the key handler
        // reads the current position from the video.
        f.video.positionS = position;
        QVERIFY(f.controls.handleKey(key));
        // Comparing the whole list also proves that exactly one command was sent.
        QCOMPARE(f.video.commands, QStringList{QString("seek %1").arg(target)});
    }

    void keyRepeatSeeksAgainTogglesOnceAndNothingBeforeInitialised()
    {
        Fixture f;
        f.video.positionS = 10;
        // Repeats seek too, so three events move the position from 10 to 10 + 3 * 10 = 40.
        for (int i = 0; i < 3; ++i) // key-down then two repeats
            QVERIFY(f.controls.handleKey(Qt::Key_Right, i > 0));
        QCOMPARE(f.video.positionS, 40.0);

        // A held toggle acts once: its repeats are taken and do nothing.
        const bool playing = f.video.isPlaying();
        const double volume = f.video.vol;
        const bool fullScreen = f.controls.isFullScreen();
        for (const int key : {Qt::Key_Space, Qt::Key_M, Qt::Key_F})
            QVERIFY(f.controls.handleKey(key, true));
        QCOMPARE(f.video.isPlaying(), playing);
        QCOMPARE(f.video.vol, volume);
        QCOMPARE(f.controls.isFullScreen(), fullScreen);
        QVERIFY(!f.controls.handleKey(Qt::Key_Escape, true)); // out of full screen: the back shell's

        // The list is cleared because the earlier seeks are still in it, and the last check needs
        // it empty.
        f.video.initialized = false;
        f.video.commands.clear();
        QVERIFY(f.controls.handleKey(Qt::Key_Left)); // handled, but no seek
        QVERIFY(f.video.commands.isEmpty());
    }

    void volumeAndMuteMemory()
    {
        Fixture f;
        QVERIFY(f.controls.handleKey(Qt::Key_Up));
        QCOMPARE(f.video.vol, 1.0); // held at the top
        // A volume of 0.02 is less than one key step, so Down lands on 0 instead of going
        // negative. Mute must then bring back 0.02, not the 0 that was set last.
        f.controls.setVolume(0.02);
        QVERIFY(f.controls.handleKey(Qt::Key_Down));
        QCOMPARE(f.video.vol, 0.0);
        QVERIFY(f.controls.handleKey(Qt::Key_M));
        QVERIFY(qAbs(f.video.vol - 0.02) < 1e-9); // the last non-zero volume comes back

        f.controls.setVolume(0.6);
        QVERIFY(f.controls.handleKey(Qt::Key_M));
        QCOMPARE(f.video.vol, 0.0);
        QVERIFY(f.controls.handleKey(Qt::Key_M));
        QCOMPARE(f.video.vol, 0.6);

        Fixture fresh; // M at volume 0 right after start restores 1.0
        // The zero is written silently and no volume was ever set through the controls, so there
        // is only the initial value to return to.
        fresh.video.vol = 0.0;
        QVERIFY(fresh.controls.handleKey(Qt::Key_M));
        QCOMPARE(fresh.video.vol, 1.0);
    }

    void wheelStepsFromTheShownVolume()
    {
        Fixture f;
        f.video.vol = 0.5;
        // Writing the field alone tells nobody. The signal brings the model's shown volume to 0.5,
        // which is where the wheel step starts.
        emit f.video.volumeChanged(); // shown: 0.5
        // A positive delta lowers the volume here: 120 takes 0.5 to 0.45, and -120 brings it back.
        // The tolerance absorbs floating-point error.
        f.controls.wheel(120); // towards the user
        QVERIFY(qAbs(f.video.vol - 0.45) < 1e-9);
        f.controls.wheel(-120);
        QVERIFY(qAbs(f.video.vol - 0.5) < 1e-9);
    }

    void escapeOnlyInFullScreen()
    {
        Fixture f;
        // A false result means the key was not taken, which leaves Escape for whoever handles it
        // next.
        QVERIFY(!f.controls.handleKey(Qt::Key_Escape));
        QVERIFY(f.controls.handleKey(Qt::Key_F));
        QVERIFY(f.view.isFullScreen());
        QVERIFY(f.controls.handleKey(Qt::Key_Escape));
        QVERIFY(!f.view.isFullScreen());
        QVERIFY(!f.controls.handleKey(Qt::Key_Escape));
        QVERIFY(!f.controls.handleKey(Qt::Key_A));

        DesktopControlsModel detached; // F without a player view: handled, nothing happens
        QVERIFY(detached.handleKey(Qt::Key_F));
        QVERIFY(detached.handleKey(Qt::Key_Up));
    }

    void clicksAndDoubleClicks_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QStringList>("commands");
        // Both rows expect the same commands, since each tap toggles playback in either case. Only
        // the gap decides whether the second tap also enters full screen, and playback ends up
        // running again.
        QTest::newRow("250 ms: full screen, still playing") << 250 << true << QStringList{"pause", "play"};
        QTest::newRow("400 ms: pause and resume") << 400 << false << QStringList{"pause", "play"};
    }
    void clicksAndDoubleClicks()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, fullScreen);
        QFETCH(QStringList, commands);
        Fixture f;
        f.video.playing = true;
        f.controls.tap();
        f.clock.advanceMs(gapMs);
        f.controls.tap();
        QCOMPARE(f.view.isFullScreen(), fullScreen);
        QCOMPARE(f.video.commands, commands);
        QVERIFY(f.video.playing);
    }

    void barHidesOnlyWhilePlayingAndNotDragging()
    {
        Fixture f;
        QVERIFY(f.controls.isHideTimerActive()); // started on attach
        f.controls.hideTimerFired();
        QVERIFY(f.controls.isBarVisible()); // paused: stays

        f.controls.togglePlay();
        QVERIFY(f.video.playing && f.controls.isHideTimerActive());
        // Drag positions are in milliseconds, while the video works in seconds.
        f.controls.dragStarted(5000);
        QVERIFY(!f.controls.isHideTimerActive());
        f.controls.hideTimerFired();
        QVERIFY(f.controls.isBarVisible()); // never while dragging
        f.controls.dragUpdated(7300.6);
        // During a drag the slider follows the pointer, although the video is still at 0.
        QCOMPARE(f.controls.sliderValue(), 7300.6);
        f.controls.dragEnded(7300.6);
        QCOMPARE(f.video.commands.last(), QString("seek 7.3")); // fraction of a millisecond dropped
        // Releasing the slider starts the timer again that the drag had stopped.
        QVERIFY(f.controls.isHideTimerActive());
        f.controls.hideTimerFired();
        QVERIFY(!f.controls.isBarVisible());

        f.controls.pointerMoved();
        QVERIFY(f.controls.isBarVisible());
        f.controls.pointerLeft(); // playing: hides at once
        QVERIFY(!f.controls.isBarVisible() && !f.controls.isHideTimerActive());

        f.controls.togglePlay(); // pausing shows the bar and keeps it
        QVERIFY(f.controls.isBarVisible() && !f.controls.isHideTimerActive());
    }

    void redrawsOnlyWhenAShownValueChanges()
    {
        Fixture f;
        // The spy is created after the fixture has attached, so redraws caused by attaching are
        // not counted.
        QSignalSpy redraws(&f.controls, &DesktopControlsModel::redraw);
        // The shown time goes from second 0 to 3 once; 3.5 and 3.9 round down to the same second.
        // Only 4.0 changes the text again.
        f.video.setPosition(3.1);
        f.video.setPosition(3.5);
        f.video.setPosition(3.9);
        QCOMPARE(redraws.count(), 1); // once per second
        f.video.setPosition(4.0);
        QCOMPARE(redraws.count(), 2);
        emit f.video.videoSizeChanged(); // not shown by the controls
        QCOMPARE(redraws.count(), 2);
        f.video.setSpeed(1.5);
        QCOMPARE(redraws.count(), 3);

        f.controls.setMounted(false);
        // Drops whatever unmounting itself may have emitted. Position 9 would change the shown
        // second, so silence here comes from being unmounted.
        redraws.clear();
        f.video.setPosition(9);
        QCOMPARE(redraws.count(), 0);
    }

    void attachingFollowsTheViewController()
    {
        Fixture f;
        ScriptedVideoController other;
        PlayerViewController otherView;
        otherView.setVideoController(&other);
        f.controls.attach(&otherView);
        // Created after the second attach, so only signals that arrive through the new connection
        // can be counted.
        QSignalSpy redraws(&f.controls, &DesktopControlsModel::redraw);
        f.video.setPosition(50); // the old video is no longer heard
        QCOMPARE(redraws.count(), 0);
        other.setPosition(50);
        QCOMPARE(redraws.count(), 1);
        f.controls.togglePlay();
        QCOMPARE(other.commands, QStringList{"play"});
    }

    void texts_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("time");
        // Fractions are dropped: 65.4 becomes 65 seconds, or 1:05. In the next row 3725 = 3600 + 2
        // * 60 + 5 gives 1:02:05, with minutes padded once hours are shown.
        QTest::newRow("minutes unpadded") << 65.4 << 540.0 << "1:05 / 9:00";
        QTest::newRow("with hours") << 3725.0 << 7200.0 << "1:02:05 / 2:00:00";
    }
    void texts()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(QString, time);
        Fixture f;
        f.video.positionS = position;
        f.video.durationS = duration;
        QCOMPARE(f.controls.timeText(), time);
    }

    void speedMenuAndSlider()
    {
        Fixture f;
        f.controls.chooseSpeed(1.25);
        QCOMPARE(f.controls.speedLabel(), QString("1.25x"));
        const QVariantList items = f.controls.speedItems();
        QStringList labels;
        for (const QVariant &item : items)
            labels << item.toMap().value("label").toString();
        // The extra parentheses keep the macro from splitting the braced list at its commas. The
        // labels are compared literally, and "1x" and "2.0x" differ in form.
        QCOMPARE(labels, (QStringList{"0.5x", "0.75x", "1x", "1.25x", "1.5x", "2.0x"}));
        QVERIFY(items[3].toMap().value("current").toBool());
        QVERIFY(!items[2].toMap().value("current").toBool());

        // An unknown length still gives the slider a maximum of 1, so its range is not empty.
        f.video.durationS = 0;
        QCOMPARE(f.controls.sliderMaximum(), 1.0);
        f.video.durationS = 20;
        f.video.positionS = 21; // past the end: held at the duration
        // The slider counts milliseconds: 20 seconds is 20000, and the position of 21 seconds does
        // not pass it.
        QCOMPARE(f.controls.sliderValue(), 20000.0);
    }
};

// The model needs no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestDesktopControls)
#include "test_desktop_controls.moc"
