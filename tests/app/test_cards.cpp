// Cards: the view count format, the poster height rule and the badges drawn
// from a title read from catalogue JSON.
#include "qml_support.h"

#include "startup/app_root.h"

#include "core/json.h"
#include "data/dto/video_item.h"
#include "widgets/card_rules.h"
#include "widgets/video_card_data.h"
#include "widgets/view_count.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <cmath>

namespace {

// Searches the whole object tree below root by objectName. The result is null when the name is
// missing or belongs to something that is not a QQuickItem.
QQuickItem *child(QQuickItem *root, const char *name)
{
    return root->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// Reads through the meta-object because the chip's type exists only in QML. An item without a text
// property would give an empty string, but a null chip crashes, so check the pointer first.
QString chipText(QQuickItem *chip)
{
    return chip->property("text").toString();
}

} // namespace

// One engine serves every card and header. QtTest runs initTestCase before the other slots, so the
// engine is prepared before any QML is compiled, and each *_data slot feeds the rows of the test
// it is named after.
class TestCards : public QObject
{
    Q_OBJECT

    QQmlEngine _engine;

    // Takes the JSON through the DTO and the card data to a live card. The extra text is pasted
    // into the QML body as source, so it must be valid bindings separated by semicolons. Returns
    // null if creation fails.
    std::unique_ptr<QQuickItem> makeCard(const QByteArray &json, const QString &extra)
    {
        const JsonDocument doc = JsonDocument::parse(json);
        const VideoCardData data = VideoCardData::fromVideoItem(VideoItem::fromJson(doc.root()));
        QQmlComponent component(&_engine);
        component.setData(("import QtQuick\nimport Tavelo\nVideoCard { " + extra + " }").toUtf8(),
                          QUrl("qrc:/test/CardTest.qml"));
        // The video is set during creation, so the card's bindings do not first have to evaluate
        // without one.
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{"video", QVariant::fromValue(data)}}));
        if (!object)
            qWarning() << component.errorString();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(object.release()));
    }

private slots:
    void initTestCase() { AppRoot::prepareEngine(_engine); }

    void viewCount_data()
    {
        // A row's values must have exactly the column's type, hence the qint64 casts below.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0K";
        QTest::newRow("1500") << qint64(1500) << "1.5K";
        QTest::newRow("12345") << qint64(12345) << "12.3K";
        // The unit is chosen before rounding: 999999 is still under a million, and 999.999 to one
        // decimal gives 1000.0K.
        QTest::newRow("999999") << qint64(999999) << "1000.0K";
        QTest::newRow("1000000") << qint64(1000000) << "1.0M";
        QTest::newRow("1234567") << qint64(1234567) << "1.2M";
    }

    void viewCount()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(formatViewCount(count), text);
    }

    void posterMaxHeight_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<int>("year");
        QTest::addColumn<qreal>("window");
        QTest::addColumn<qreal>("expected"); // -1 = unbounded
        // 220 - 162 leaves 58 for the text. Without a year the next row leaves 43, so the year
        // line costs 15.
        QTest::newRow("row 220, narrow") << 220.0 << 2024 << 500.0 << 162.0;
        QTest::newRow("no year keeps less room") << 220.0 << 0 << 500.0 << 177.0;
        QTest::newRow("narrow upper clamp") << 600.0 << 2024 << 599.0 << 260.0;
        // One pixel more of window width than the row above moves the upper clamp from 260 to 400.
        QTest::newRow("wide upper clamp") << 600.0 << 2024 << 600.0 << 400.0;
        // Taking the 58 of the first row from 100 would leave 42, which the clamp raises to 90.
        QTest::newRow("lower clamp") << 100.0 << 2024 << 1300.0 << 90.0;
        QTest::newRow("unbounded") << -1.0 << 2024 << 1300.0 << -1.0;
    }

    void posterMaxHeight()
    {
        QFETCH(qreal, available);
        QFETCH(int, year);
        QFETCH(qreal, window);
        QFETCH(qreal, expected);
        // A negative available height means no limit, which the rule reports as infinity; the
        // table writes that as -1.
        const qreal result = CardRules::posterMaxHeight(available, year, window);
        if (expected < 0)
            QVERIFY(std::isinf(result));
        else
            QCOMPARE(result, expected);
    }

    // Height is the limit here: 162 at a 2:3 ratio gives a width of 108, well inside the card's
    // 200.
    void cardInNarrowRowKeepsTextRoom()
    {
        auto card = makeCard(R"({"title":"Phim","year":2024})", "width: 200; availableHeight: 220; windowWidth: 500");
        QVERIFY(card);
        auto *poster = child(card.get(), "posterStack");
        QCOMPARE(poster->height(), 162.0);
        QCOMPARE(poster->width(), 108.0);
    }

    void badges_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("episode");  // "" = no strip
        QTest::addColumn<QString>("score");    // "" = no chip
        QTest::addColumn<bool>("releasing");
        QTest::newRow("all three") << QByteArray(R"({"title":"A","current_episode":3,"episode_count":12,"tmdb_vote_average":7.46,"release_status":"releasing"})")
                                   << "T3/12" << "7.5" << true;
        // The status match is case-sensitive, so "Releasing" draws no chip.
        QTest::newRow("capitalised status") << QByteArray(R"({"title":"B","release_status":"Releasing"})") << "" << "" << false;
        // A score of 0 counts as no score, not as "0.0".
        QTest::newRow("completed, score 0") << QByteArray(R"({"title":"C","release_status":"completed","tmdb_vote_average":0})") << "" << "" << false;
        QTest::newRow("episode without count") << QByteArray(R"({"title":"D","current_episode":5,"tmdb_vote_average":6})") << "T5" << "6.0" << false;
    }

    void badges()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, episode);
        QFETCH(QString, score);
        QFETCH(bool, releasing);
        auto card = makeCard(json, "width: 150");
        QVERIFY(card);
        auto *strip = child(card.get(), "episodeBadge");
        auto *scoreChip = child(card.get(), "scoreChip");
        auto *releasingChip = child(card.get(), "releasingChip");
        // All three badges must exist even when hidden, since the checks below compare visibility
        // rather than presence.
        QVERIFY(strip && scoreChip && releasingChip);
        QCOMPARE(strip->isVisible(), !episode.isEmpty());
        QCOMPARE(scoreChip->isVisible(), !score.isEmpty());
        QCOMPARE(releasingChip->isVisible(), releasing);
        if (!score.isEmpty())
            QCOMPARE(chipText(scoreChip), score);
        // The strip has no text of its own to read here; its first child item carries the label,
        // so reordering its children breaks this check.
        if (!episode.isEmpty())
            QCOMPARE(strip->childItems().first()->property("text").toString(), episode);
        if (releasing)
            QCOMPARE(chipText(releasingChip), QStringLiteral("Đang chiếu"));
    }

    void sectionHeaderShowsMoreOnlyWithAnAction()
    {
        QQmlComponent component(&_engine);
        component.setData("import QtQuick\nimport Tavelo\nItem { width: 400; height: 100\n"
                          "SectionHeader { objectName: 'plain'; width: 400; title: 'Mới' }\n"
                          "SectionHeader { objectName: 'more'; width: 400; title: 'Mới'; hasMore: true } }",
                          QUrl("qrc:/test/HeaderTest.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *root = qobject_cast<QQuickItem *>(object.get());
        // Both headers contain a moreLink, so each lookup starts from its own header instead of
        // the shared root.
        QVERIFY(!child(child(root, "plain"), "moreLink")->isVisible());
        QVERIFY(child(child(root, "more"), "moreLink")->isVisible());
    }
};

QTEST_MAIN(TestCards)
#include "test_cards.moc"
