// When the players may write a position to the watch history: never before the
// video is initialised and the resume decision is made, never a place earlier than
// the resumed one before the seek has landed, and every 5 seconds once per second.
#include "playback/progress_save_guard.h"

#include <QTest>

class TestProgressSaveGuard : public QObject
{
    Q_OBJECT

private slots:
    // Leaving during the pre-roll, while opening or with the resume sheet up
    // would write position 0 over the saved place: no save until both hold.
    void noSaveBeforeInitialisedAndDecided()
    {
        ProgressSaveGuard guard;
        guard.episodeOpening();
        QVERIFY(!guard.maySave(false, 0));
        QVERIFY(!guard.maySave(true, 0));                      // initialised, sheet still up
        QVERIFY(!guard.periodicSaveDue(true, 0, 48));          // the report at 0 is not consumed
        guard.resumeDecided();                                  // "Xem từ đầu"
        QVERIFY(!guard.maySave(false, 0));                      // controller gone (between episodes)
        QVERIFY(guard.periodicSaveDue(true, 0, 48));            // recorded at 0 on the first report
        QVERIFY(guard.maySave(true, 0.4));

        // The next episode opens: closed again until its own decision.
        guard.episodeOpening();
        QVERIFY(!guard.maySave(true, 10));
        QVERIFY(!guard.periodicSaveDue(true, 10, 48));
    }

    // After "Tiếp tục" the seek lands later than the play command: reports of
    // the old position 0 must not overwrite the saved place.
    void resumedPlaceMustBeReachedFirst()
    {
        ProgressSaveGuard guard;
        guard.episodeOpening();
        guard.resumeDecided(30.0);
        QVERIFY(!guard.periodicSaveDue(true, 0, 48));
        QVERIFY(!guard.maySave(true, 0.5)); // leaving now keeps the stored entry
        QVERIFY(guard.periodicSaveDue(true, 30.0, 48));
        // Reached once: the user's own seek back counts from now on.
        QVERIFY(guard.periodicSaveDue(true, 5.2, 48));
        QVERIFY(guard.maySave(true, 1.0));
        // A keyframe just before the target counts as arrived.
        guard.episodeOpening();
        guard.resumeDecided(100.0);
        QVERIFY(guard.maySave(true, 98.5));
    }

    void periodicSaves_data()
    {
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QList<int>>("saved"); // the seconds saved, in order

        QTest::newRow("every fifth second, once each")
            << QList<double>{0, 0.3, 1, 4.9, 5.0, 5.6, 6, 10.1, 10.9} << 48.0 << QList<int>{0, 5, 10};
        QTest::newRow("seeking back over 15 saves again only after another save")
            << QList<double>{15.1, 15.4, 16, 15.2, 20.0, 15.5} << 48.0 << QList<int>{15, 20, 15};
        QTest::newRow("no duration yet: nothing") << QList<double>{0, 5, 10} << 0.5 << QList<int>{};
    }

    void periodicSaves()
    {
        QFETCH(QList<double>, positions);
        QFETCH(double, duration);
        QFETCH(QList<int>, saved);
        ProgressSaveGuard guard;
        guard.resumeDecided();
        QList<int> got;
        for (double position : positions)
            if (guard.periodicSaveDue(true, position, duration))
                got << guard.lastSavedSecond();
        QCOMPARE(got, saved);
    }
};

QTEST_GUILESS_MAIN(TestProgressSaveGuard)
#include "test_progress_save_guard.moc"
