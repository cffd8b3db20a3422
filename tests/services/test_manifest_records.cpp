#include "data/dto/app_manifest.h"
#include "services/rich_text.h"

#include <QTest>

using Style = RichTextRun::Style;

class TestManifestRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWhenSectionsAreMissing()
    {
        const AppManifest m = AppManifest::fromJson(QByteArrayView("{\"version\": \"1.3.0\"}"));
        QCOMPARE(m.version, QStringLiteral("1.3.0"));
        QCOMPARE(m.versionCode, 0);
        QVERIFY(!m.announcement.enabled);
        QVERIFY(m.announcement.message.isEmpty());
        QVERIFY(!m.ads.enabled);
        QVERIFY(m.ads.posterAds.isEmpty() && m.ads.videoAds.isEmpty() && m.ads.shortVideoAds.isEmpty());
        QCOMPARE(m.ads.prerollChance, 0);
    }

    void truncationAndFlags()
    {
        const AppManifest m = AppManifest::fromJson(QByteArrayView(
            "{\"version_code\": 12.9, \"announcement\": {\"enabled\": 1, \"title\": null},"
            " \"ads\": {\"enabled\": \"true\", \"poster_ads\": [{\"image_url\": \"/p.jpg\", \"weight\": -5, \"id\": \"p1\"}],"
            " \"video_ads\": [{\"id\": \"v\", \"skip_after_seconds\": 5.7, \"duration_seconds\": null}]}}"));
        QCOMPARE(m.versionCode, 12);
        QVERIFY(!m.announcement.enabled);
        QVERIFY(!m.ads.enabled);
        QCOMPARE(m.ads.posterAds.at(0).effectiveWeight(), 1);
        QCOMPARE(m.ads.videoAds.at(0).skipAfterSeconds, 5);
        QCOMPARE(m.ads.videoAds.at(0).durationSeconds, 0);
    }

    void wrongTypesFailTheLoad_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text as number") << QByteArray("{\"version\": 3}");
        QTest::newRow("number as text") << QByteArray("{\"version_code\": \"7\"}");
        QTest::newRow("announcement not an object") << QByteArray("{\"announcement\": []}");
        QTest::newRow("non-object list element") << QByteArray("{\"ads\": {\"video_ads\": [1]}}");
        QTest::newRow("list not an array") << QByteArray("{\"ads\": {\"poster_ads\": {}}}");
        QTest::newRow("poster id not text") << QByteArray("{\"ads\": {\"poster_ads\": [{\"id\": 4}]}}");
        QTest::newRow("not an object") << QByteArray("[]");
    }

    void wrongTypesFailTheLoad()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, AppManifest::fromJson(QByteArrayView(json)));
    }

    void richTextRuns_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QList<RichTextRun>>("runs");
        QTest::newRow("all styles") << QStringLiteral("A **B** [lg]C[/lg] [sm]D[/sm]")
                                    << QList<RichTextRun>{{"A ", Style::Plain}, {"B", Style::Bold},
                                                          {" ", Style::Plain}, {"C", Style::Large},
                                                          {" ", Style::Plain}, {"D", Style::Small}};
        QTest::newRow("lone marker") << QStringLiteral("a ** b") << QList<RichTextRun>{{"a ** b", Style::Plain}};
        QTest::newRow("four asterisks") << QStringLiteral("****") << QList<RichTextRun>{{"****", Style::Plain}};
        QTest::newRow("no span across a line break")
            << QStringLiteral("**a\nb**") << QList<RichTextRun>{{"**a\nb**", Style::Plain}};
        QTest::newRow("escaped line break")
            << QStringLiteral("x\\ny") << QList<RichTextRun>{{"x\ny", Style::Plain}};
        QTest::newRow("shortest match, no nesting")
            << QStringLiteral("**a** b **c**")
            << QList<RichTextRun>{{"a", Style::Bold}, {" b ", Style::Plain}, {"c", Style::Bold}};
        QTest::newRow("markers inside stay") << QStringLiteral("[lg]**x**[/lg]")
                                             << QList<RichTextRun>{{"**x**", Style::Large}};
    }

    void richTextRuns()
    {
        QFETCH(QString, markup);
        QFETCH(QList<RichTextRun>, runs);
        const QList<RichTextRun> actual = parseRichText(markup);
        QStringList shown;
        for (const RichTextRun &run : actual)
            shown << QStringLiteral("%1:%2").arg(int(run.style)).arg(run.text);
        QVERIFY2(actual == runs, qPrintable(shown.join(QStringLiteral(" | "))));
    }
};

QTEST_APPLESS_MAIN(TestManifestRecords)
#include "test_manifest_records.moc"
