// The short player's fixed rules: the cover fit, the zoom snap and label, the
// sideways swipe, the time, speed and volume texts, the episode sheet's scroll.
#include "short_feed_rules.h"

#include <QTest>

class TestShortFeedRules : public QObject
{
    Q_OBJECT

private slots:
    void coverScale_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("H");
        QTest::addColumn<double>("scale");
        QTest::newRow("9:16 in its own box") << 180.0 << 320.0 << 450.0 << 800.0 << 1.0;
        QTest::newRow("9:16 in a square: wider than tall") << 180.0 << 320.0 << 800.0 << 800.0 << 800.0 / (800.0 * 0.5625);
        QTest::newRow("16:9 in a 9:16 box, held at 4") << 1920.0 << 1080.0 << 450.0 << 800.0 << 3.1604938271604937;
        QTest::newRow("very wide, clamped to 4") << 1000.0 << 100.0 << 450.0 << 800.0 << 4.0;
        QTest::newRow("unknown size") << 0.0 << 0.0 << 450.0 << 800.0 << 1.0;
    }
    void coverScale()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, W);
        QFETCH(double, H);
        QFETCH(double, scale);
        QVERIFY(qFuzzyCompare(ShortFeed::coverScale(w, h, W, H), scale));
        const QSizeF size = ShortFeed::coverSize(w, h, W, H);
        if (w > 0 && scale < 4.0) {
            // Covers the box exactly in one direction and at least in the other.
            QVERIFY(size.width() >= W - 0.01 && size.height() >= H - 0.01);
            QVERIFY(qFuzzyCompare(size.width() / size.height(), w / h));
        }
    }

    void texts()
    {
        QCOMPARE(ShortFeed::percentLabel(0.0), QStringLiteral("0%"));
        QCOMPARE(ShortFeed::percentLabel(0.57), QStringLiteral("57%"));
        QCOMPARE(ShortFeed::percentLabel(1.0), QStringLiteral("100%"));
    }

    void zoomAndSwipe()
    {
        QCOMPARE(ShortFeed::settledZoom(1.04), 1.0);
        QCOMPARE(ShortFeed::settledZoom(1.06), 1.06);
        QCOMPARE(ShortFeed::zoomLabel(1.05), QString());
        QCOMPARE(ShortFeed::zoomLabel(1.84), QStringLiteral("1.8x"));
        QCOMPARE(ShortFeed::swipeStep(-301), 1);
        QCOMPARE(ShortFeed::swipeStep(-300), 0);
        QCOMPARE(ShortFeed::swipeStep(299), 0);
        QCOMPARE(ShortFeed::swipeStep(301), -1);
    }

    void sheetScroll()
    {
        // Rows of five; the toggle and the search take the first two cells.
        QCOMPARE(ShortFeed::sheetScrollOffset(2, 30, 300), -1.0);   // first row
        QCOMPARE(ShortFeed::sheetScrollOffset(3, 30, 300), 300.0 / 6); // row 1 of 6
        QCOMPARE(ShortFeed::sheetScrollOffset(29, 30, 300), 300.0);  // row 6 of 6, held
        QCOMPARE(ShortFeed::sheetScrollOffset(-1, 30, 300), -1.0);  // filtered out
        QCOMPARE(ShortFeed::sheetScrollOffset(8, 30, 0), -1.0);     // cannot scroll
    }
};

QTEST_GUILESS_MAIN(TestShortFeedRules)
#include "test_short_feed_rules.moc"
