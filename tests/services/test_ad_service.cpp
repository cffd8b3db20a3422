/*
 * Checks when AdService finds an ad due and which one it picks, with manifest, random draws and
 * clock all set by the test. The service asks a callback for the manifest, so a test can still
 * change manifest or loaded after init has built it. Log lines reach lines through the console
 * sink, and the recorded bounds show whether a draw took place at all.
 */
#include "core/console.h"
#include "services/ad_service.h"
#include "scripted_random.h"

#include <QTest>

#include <algorithm>
#include <limits>

namespace {

ManifestVideoAd videoAd(const char *id)
{
    ManifestVideoAd ad;
    ad.id = QString::fromLatin1(id);
    return ad;
}

ManifestPosterAd posterAd(const char *url, qint64 weight)
{
    ManifestPosterAd ad;
    ad.imageUrl = QString::fromLatin1(url);
    ad.weight = weight;
    return ad;
}

// Draws the given fraction of whatever range it is asked for.
class FractionRandom final : public Random
{
public:
    double fraction = 0;
    QList<int> bounds;

    // The clamp keeps a fraction of 1.0 in range: with a bound of 10 it gives 9, not 10.
    int nextInt(int bound) override
    {
        bounds.append(bound);
        return std::clamp(int(fraction * bound), 0, std::max(0, bound - 1));
    }
};

} // namespace

class TestAdService : public QObject
{
    Q_OBJECT

    AppManifest manifest;
    // When false, the callback hands the service a null manifest.
    bool loaded = true;
    ScriptedRandom random;
    ManualClock clock;
    QStringList lines;
    // Declared last, so it is destroyed before the random source and clock it was given.
    std::unique_ptr<AdService> ads;

private slots:
    // Runs before each test and each data row. The clock is not reset, so tests may rely on time
    // differences but not on its absolute value.
    void init()
    {
        manifest = AppManifest();
        manifest.ads.enabled = true;
        loaded = true;
        // Assigned in place, which drops unused draws and old bounds together.
        random = ScriptedRandom();
        lines.clear();
        Console::setSink([this](const QString &line) { lines << line; });
        ads = std::make_unique<AdService>([this] { return loaded ? &manifest : nullptr; }, random, clock);
    }

    // The sink captures this, so it must not stay installed once the test object is gone.
    void cleanup() { Console::setSink({}); }

    void nothingIsDueWithoutAManifestOrWithAdsOff()
    {
        // An ad and a chance of 100 leave the missing manifest, and later the switch, as the only
        // reasons to say no.
        manifest.ads.videoAds = {videoAd("v")};
        manifest.ads.prerollChance = 100;
        loaded = false;
        QVERIFY(!ads->shouldShowPreroll());
        QVERIFY(!ads->pickVideoAd());
        QCOMPARE(lines.first(), QStringLiteral("[AdService] manifest=false, ads.enabled=null"));
        loaded = true;
        manifest.ads.enabled = false;
        QVERIFY(!ads->shouldShowPreroll());
        QCOMPARE(lines.last(), QStringLiteral("[AdService] manifest=true, ads.enabled=false"));
        // Both refusals come before any roll.
        QVERIFY(random.bounds.isEmpty());
    }

    void posterPacingByNavigationCount()
    {
        manifest.ads.posterAds = {posterAd("/a.jpg", 1)};
        manifest.ads.posterInterval = 3;
        ads->recordNavigation(); // detail
        QCOMPARE(lines.last(), QStringLiteral("[AdService] recordNavigation: count=1"));
        QVERIFY(!ads->shouldShowPosterAd());
        ads->recordNavigation(); // its player
        ads->recordNavigation(); // another detail
        // The third navigation reaches the interval of 3.
        QVERIFY(ads->shouldShowPosterAd());
        random.draws = {0};
        QVERIFY(ads->pickPosterAd());
        // Picking a poster starts the count again, so the next one needs three more navigations.
        QCOMPARE(ads->navigationCount(), 0);
        QVERIFY(!ads->shouldShowPosterAd());
    }

    void posterPacingByTime()
    {
        manifest.ads.posterAds = {posterAd("/a.jpg", 1)};
        manifest.ads.posterInterval = 1;
        manifest.ads.posterIntervalSeconds = 60;
        ads->recordNavigation();
        QVERIFY(ads->shouldShowPosterAd()); // the first poster ignores the time limit
        random.draws = {0};
        ads->pickPosterAd();
        // The pick reset the count; without this call the count, not the time, would hold the
        // poster back.
        ads->recordNavigation();
        clock.advanceMs(59'900);
        QVERIFY(!ads->shouldShowPosterAd());
        // Exactly 60,000 ms have now passed, and the limit itself counts as reached.
        clock.advanceMs(100);
        QVERIFY(ads->shouldShowPosterAd());
        // The time since the last poster is now 60,000 - 120,000 = -60,000 ms, which is under the
        // limit.
        clock.advanceMs(-120'000); // the wall clock moved back: wait for it
        QVERIFY(!ads->shouldShowPosterAd());
    }

    // The bound is the sum of the weights and the draw walks through them in order. With 3 and 1
    // the bound is 4: draws 0 to 2 pick the first ad, draw 3 the second.
    void weightedPosterPick_data()
    {
        QTest::addColumn<QList<qint64>>("weights");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("picked");
        QTest::newRow("3,1 draw 0") << QList<qint64>{3, 1} << 0 << 4 << 0;
        QTest::newRow("3,1 draw 2") << QList<qint64>{3, 1} << 2 << 4 << 0;
        QTest::newRow("3,1 draw 3") << QList<qint64>{3, 1} << 3 << 4 << 1;
        QTest::newRow("0,-5 count as 1 each, draw 1") << QList<qint64>{0, -5} << 1 << 2 << 1;
    }

    void weightedPosterPick()
    {
        QFETCH(QList<qint64>, weights);
        QFETCH(int, draw);
        QFETCH(int, bound);
        QFETCH(int, picked);
        // Each ad carries its index as its address, so the result tells which one was picked.
        for (int i = 0; i < weights.size(); ++i)
            manifest.ads.posterAds.append(posterAd(QByteArray::number(i).constData(), weights[i]));
        random.draws = {draw};
        const auto ad = ads->pickPosterAd();
        QVERIFY(ad);
        QCOMPARE(ad->imageUrl, QString::number(picked));
        QCOMPARE(random.bounds, QList<int>{bound});
    }

    // Weights whose sum does not fit one draw: no overflow, every ad still in
    // reach, and the proportions kept.
    void absurdWeightsStayInRange_data()
    {
        // Two weights of this size already overflow a qint64 sum, and nextInt takes only an int
        // bound.
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        constexpr qint64 kIntMax = std::numeric_limits<int>::max();
        QTest::addColumn<QList<qint64>>("weights");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("picked");
        QTest::newRow("two of the largest, low") << QList<qint64>{kMax, kMax} << 0.49 << 0;
        QTest::newRow("two of the largest, high") << QList<qint64>{kMax, kMax} << 0.51 << 1;
        // However far the weights are scaled down, the ad of weight 1 must keep a share, here the
        // last draw.
        QTest::newRow("the largest and 1, last draw") << QList<qint64>{kMax, 1} << 1.0 << 1;
        QTest::newRow("the largest and 1, first draw") << QList<qint64>{kMax, 1} << 0.0 << 0;
        // The shares are 3 to 1, so the border lies at 0.75 and this row and the next stand on
        // either side of it.
        QTest::newRow("3 and 1 billion at 0.74") << QList<qint64>{3'000'000'000, 1'000'000'000} << 0.74 << 0;
        QTest::newRow("3 and 1 billion at 0.76") << QList<qint64>{3'000'000'000, 1'000'000'000} << 0.76 << 1;
        // The last third starts at about 0.6667, just below 0.67.
        QTest::newRow("three int max, at 0.67") << QList<qint64>{kIntMax, kIntMax, kIntMax} << 0.67 << 2;
        // The negative weight shrinks to a tiny share, so the two large ones split the range near
        // 0.5 and 0.6 falls to the third ad.
        QTest::newRow("largest, -largest, largest") << QList<qint64>{kMax, -kMax, kMax} << 0.6 << 2;
    }

    void absurdWeightsStayInRange()
    {
        QFETCH(QList<qint64>, weights);
        QFETCH(double, fraction);
        QFETCH(int, picked);
        for (int i = 0; i < weights.size(); ++i)
            manifest.ads.posterAds.append(posterAd(QByteArray::number(i).constData(), weights[i]));
        FractionRandom drawn;
        drawn.fraction = fraction;
        // Built here because the service from init draws from the scripted source, which cannot
        // follow an unknown bound.
        AdService service([this] { return &manifest; }, drawn, clock);
        const auto ad = service.pickPosterAd();
        QVERIFY(ad);
        QCOMPARE(ad->imageUrl, QString::number(picked));
        QCOMPARE(drawn.bounds.size(), 1);
        // With a bound below the number of ads, some ad could not be drawn at all.
        QVERIFY2(drawn.bounds[0] >= qsizetype(weights.size()), qPrintable(QString::number(drawn.bounds[0])));
    }

    void prerollChance_data()
    {
        QTest::addColumn<int>("chance");
        QTest::addColumn<int>("roll");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("rolled");
        // A chance of 0 is settled before rolling, so no draw is used up.
        QTest::newRow("0 never, no roll") << 0 << 0 << false << false;
        // Rolls run from 0 to 99 and must be below the chance, so 99 still passes at 100, and a
        // chance of 1 passes with roll 0 alone.
        QTest::newRow("100 always") << 100 << 99 << true << true;
        QTest::newRow("1 with roll 0") << 1 << 0 << true << true;
        QTest::newRow("1 with roll 1") << 1 << 1 << false << true;
    }

    void prerollChance()
    {
        QFETCH(int, chance);
        QFETCH(int, roll);
        QFETCH(bool, shown);
        QFETCH(bool, rolled);
        manifest.ads.videoAds = {videoAd("a"), videoAd("b")};
        manifest.ads.prerollChance = chance;
        random.draws = {roll};
        QCOMPARE(ads->shouldShowPreroll(), shown);
        QCOMPARE(random.bounds.isEmpty(), !rolled);
        if (rolled)
            QCOMPARE(random.bounds.first(), 100);
    }

    // An empty list is noticed before the roll, even at a chance of 100.
    void emptyVideoAdsNeverDraws()
    {
        manifest.ads.prerollChance = 100;
        QVERIFY(!ads->shouldShowPreroll());
        QVERIFY(!ads->pickVideoAd());
        QVERIFY(random.bounds.isEmpty());
    }

    void shortAdRollAndLines()
    {
        manifest.ads.shortVideoAds = {videoAd("s1"), videoAd("s2")};
        manifest.ads.shortAdChance = 30;
        // A roll equal to the chance fails, as 30 is not below 30.
        random.draws = {30};
        QVERIFY(!ads->shouldShowShortAd());
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{"[AdService] shouldShowShortAd: ads=true, shortVideoAds=2, shortAdChance=30",
                              "[AdService] shortAd roll=30 < chance=30 => false"}));
        // 29 passes the roll, and 1 then picks the second ad.
        random.draws = {29, 1};
        QVERIFY(ads->shouldShowShortAd());
        QCOMPARE(ads->pickShortVideoAd()->id, QStringLiteral("s2"));
        // Two rolls out of 100, then one pick among two ads.
        QCOMPARE(random.bounds, (QList<int>{100, 100, 2}));

        loaded = false;
        QVERIFY(!ads->shouldShowShortAd());
        // The manifest object still has ads enabled; the service sees none, so it logs false and
        // writes null for the values it cannot read.
        QCOMPARE(lines.last(), QStringLiteral("[AdService] shouldShowShortAd: ads=false, shortVideoAds=null, shortAdChance=null"));
    }
};

QTEST_APPLESS_MAIN(TestAdService)
#include "test_ad_service.moc"
