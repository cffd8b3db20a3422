// What the home screen's cards and slider show for a title: the ranking's
// status tags, the featured meta labels, where a row's "Xem thêm" leads, and
// the slider's paging (start page, wrap, dots, one title).
#include "core/json.h"
#include "data/dto/video_item.h"
#include "data/repository/home_row.h"
#include "screens/home/featured_slider.h"
#include "screens/home/home_cards.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Goes through the real JSON parsing, so the cases below also cover how missing fields reach the
// cards. The document is a named local so that it outlives the reading of its root.
VideoItem item(const QByteArray &json)
{
    const JsonDocument doc = JsonDocument::parse(json);
    return VideoItem::fromJson(doc.root());
}

} // namespace

class TestHomeCards : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs rankTags once for each row here, pairing the two by the _data suffix. An empty
    // expected string means the card has no such tag.
    void rankTags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("voice");
        QTest::newRow("vietsub and voiced") << QByteArray(R"({"slug":"a","current_episode":5,
            "formats":[{"name":"Vietsub","slug":"vietsub"},{"name":"Thuyết minh","slug":"thuyet-minh"}]})")
                                            << "PD. 5" << "TM. 5";
        // Without any format the subtitle tag still appears, and without current_episode its
        // number gives way to "Full".
        QTest::newRow("neither: blue, Full") << QByteArray(R"({"slug":"b","formats":[]})") << "PD. Full" << "";
        // A voiced format alone suppresses the subtitle tag, so the "PD." fallback applies only
        // when there is no voice tag either.
        QTest::newRow("voiced only") << QByteArray(R"({"slug":"c","current_episode":12,
            "formats":[{"name":"Lồng tiếng","slug":"long-tieng"}]})") << "" << "TM. 12";
        QTest::newRow("subtitles by another name") << QByteArray(R"({"slug":"d",
            "formats":[{"name":"Phụ đề","slug":"phu-de-viet"}]})") << "PD. Full" << "";
    }

    void rankTags()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, subtitle);
        QFETCH(QString, voice);
        const RankedCard card = RankedCard::fromVideoItem(item(json), 3);
        QCOMPARE(card.subtitleTag, subtitle);
        QCOMPARE(card.voiceTag, voice);
        QCOMPARE(card.rank, 3);
    }

    void featuredMetaLabels_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("labels");
        // The vote is rounded to one decimal, 7.46 to 7.5, and episodes 3 and 12 join into
        // "T3/12". The list comparison also fixes the order of the labels.
        QTest::newRow("all four") << QByteArray(R"({"slug":"a","year":2024,"tmdb_vote_average":7.46,
            "current_episode":3,"episode_count":12,"kind":{"name":"Phim bộ","slug":"phim-bo"}})")
                                  << QStringList{"2024", "TMDB 7.5", "T3/12", "Phim bộ"};
        // A year of 0 counts as unknown, and absent fields leave no empty label behind.
        QTest::newRow("none") << QByteArray(R"({"slug":"b","year":0})") << QStringList{};
    }

    void featuredMetaLabels()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, labels);
        QCOMPARE(FeaturedSlide::metaLabelsFor(item(json)), labels);
    }

    void rowsLeadToTheirTaxonomyOrTheLatestTitles()
    {
        HomeRow withTaxonomy{"Hàn Quốc", {}, QStringLiteral("country"), QStringLiteral("han-quoc")};
        HomeRow without{"Đề cử", {}, std::nullopt, std::nullopt};
        const HomeRowView a = HomeRowView::fromHomeRow(withTaxonomy, 0);
        QCOMPARE(a.filterType, QStringLiteral("country"));
        QCOMPARE(a.filterValue, QStringLiteral("han-quoc"));
        QCOMPARE(a.key, QStringLiteral("han-quoc"));
        // With no taxonomy value to serve as key, the row's index does: 4 gives "row4".
        const HomeRowView b = HomeRowView::fromHomeRow(without, 4);
        QCOMPARE(b.filterType, QStringLiteral("sort"));
        QCOMPARE(b.filterValue, QStringLiteral("latest"));
        QCOMPARE(b.key, QStringLiteral("row4"));
    }

    void sliderPaging()
    {
        FeaturedSlider slider;
        QSignalSpy advances(&slider, &FeaturedSlider::advanceRequested);
        slider.setAttached(true);

        // Five titles: the strip starts at 5001, which shows the second title.
        slider.setCount(5);
        // The start page is count * 1000 + 1, and 5001 % 5 = 1 picks the second title.
        QCOMPARE(slider.page(), 5001);
        QCOMPARE(slider.currentIndex(), 1);
        // A plain C++ remainder would give -1 here, which is no valid index.
        QCOMPARE(slider.indexOf(-1), 4); // never negative
        // Calling the tick directly spares the test the timer's wait. The signal carries the page
        // to turn to, 5001 + 1.
        slider._onAdvanceTick();
        QCOMPARE(advances.count(), 1);
        QCOMPARE(advances.first().first().toInt(), 5002);

        // Eight titles: six dots; the sixth, seventh and eighth light the last one.
        slider.setCount(8);
        QCOMPARE(slider.dotCount(), 6);
        for (int index : {5, 6, 7}) {
            // 8005, 8006 and 8007 modulo 8 give titles 5, 6 and 7, all held at dot 5.
            slider.setPage(8000 + index);
            QCOMPARE(slider.activeDot(), 5);
        }

        // One title: a single page, the timer ticks without effect.
        advances.clear();
        slider.setCount(1);
        // The count * 1000 + 1 rule does not apply to a single title, which would otherwise start
        // at 1001.
        QCOMPARE(slider.page(), 0);
        QVERIFY(!slider.endless());
        slider._onAdvanceTick();
        QCOMPARE(advances.count(), 0);
        // The timer keeps running, so it is the tick itself that must hold back when there is
        // nothing to turn to.
        QVERIFY(slider.advanceTimer().isActive());
    }
};

QTEST_GUILESS_MAIN(TestHomeCards)
#include "test_home_cards.moc"
