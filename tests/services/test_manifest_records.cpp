/*
 * Checks two parsers that work on text alone: the app manifest read from JSON, and the small
 * markup that is split into styled runs. The manifest tests fix which input falls back to a
 * default, which is converted and which makes the whole load throw. The markup tests compare
 * complete run lists, so text outside the markers is checked along with the styled parts. Nothing
 * is shared between tests, and most of the cases are data rows.
 */
#include "data/dto/app_manifest.h"
#include "services/rich_text.h"

#include <QTest>

using Style = RichTextRun::Style;

class TestManifestRecords : public QObject
{
    Q_OBJECT

private slots:
    // A missing section is not an error: its record exists with flags off, lists empty and numbers
    // 0, so callers can read it without checking for presence.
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
        // Numbers are cut, not rounded: 12.9 gives 12 and 5.7 gives 5. A flag is on only for a
        // JSON true, so 1 and the text "true" both count as off without failing the load. Null is
        // accepted for text and numbers and gives the default. A weight of -5 is raised to 1 by
        // effectiveWeight().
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

    // Unlike flags, text, numbers, objects and lists must have their own JSON type, at the top
    // level as well as inside list elements. One wrong value fails the whole manifest.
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
        // The view does not own its bytes; json stays alive in this function for as long as the
        // parser reads them.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, AppManifest::fromJson(QByteArrayView(json)));
    }

    // "sha256" is a key of ours beside the release: of a wrong type it makes the
    // installer uncheckable, not the manifest unreadable.
    void wrongTypedSha256KeepsTheRestOfTheManifest_data()
    {
        // The value is raw JSON, pasted into the document as it stands, which is why the text row
        // carries its own quotes.
        QTest::addColumn<QByteArray>("sha256");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("number") << QByteArray("5") << true;
        QTest::newRow("object") << QByteArray("{\"hex\": \"ab\"}") << true;
        QTest::newRow("list") << QByteArray("[]") << true;
        QTest::newRow("false") << QByteArray("false") << true;
        // Null counts as no digest given, not as an unreadable one. False gets no such leniency.
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("text") << QByteArray("\"ab12\"") << false;
    }

    void wrongTypedSha256KeepsTheRestOfTheManifest()
    {
        QFETCH(QByteArray, sha256);
        QFETCH(bool, unreadable);
        // The key stands between the release fields and the other sections, so the checks below
        // show that parsing goes on after a bad value.
        const QByteArray json = "{\"version_code\": 9, \"download_url\": \"https://x.example/s.exe\", \"sha256\": " + sha256
                                + ", \"announcement\": {\"enabled\": true, \"message\": \"Chào\"},"
                                  " \"ads\": {\"enabled\": true, \"poster_ads\": [{\"image_url\": \"/p.jpg\"}]}}";
        const AppManifest m = AppManifest::fromJson(QByteArrayView(json));
        QCOMPARE(m.sha256Unreadable, unreadable);
        // Text is kept as given: "ab12" is far too short for a SHA-256 digest, yet parsing does
        // not object. In the other rows the field stays empty.
        QCOMPARE(m.sha256, sha256 == "\"ab12\"" ? QStringLiteral("ab12") : QString());
        QCOMPARE(m.versionCode, 9);
        QVERIFY(m.announcement.enabled);
        QCOMPARE(m.announcement.message, QStringLiteral("Chào"));
        QVERIFY(m.ads.enabled);
        QCOMPARE(m.ads.posterAds.size(), 1);
    }

    void richTextRuns_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QList<RichTextRun>>("runs");
        // The spaces between styled parts are plain runs of their own, which makes six runs out of
        // four letters.
        QTest::newRow("all styles") << QStringLiteral("A **B** [lg]C[/lg] [sm]D[/sm]")
                                    << QList<RichTextRun>{{"A ", Style::Plain}, {"B", Style::Bold},
                                                          {" ", Style::Plain}, {"C", Style::Large},
                                                          {" ", Style::Plain}, {"D", Style::Small}};
        // A marker without a partner stays in the text, and the text around it is not split: one
        // run, not three.
        QTest::newRow("lone marker") << QStringLiteral("a ** b") << QList<RichTextRun>{{"a ** b", Style::Plain}};
        // A span needs at least one character between its markers, so an empty pair is plain text.
        QTest::newRow("four asterisks") << QStringLiteral("****") << QList<RichTextRun>{{"****", Style::Plain}};
        QTest::newRow("no span across a line break")
            << QStringLiteral("**a\nb**") << QList<RichTextRun>{{"**a\nb**", Style::Plain}};
        // The C++ literal holds a backslash followed by the letter n. The parser turns these two
        // characters into one real line break.
        QTest::newRow("escaped line break")
            << QStringLiteral("x\\ny") << QList<RichTextRun>{{"x\ny", Style::Plain}};
        // The first closing marker ends a span. Taking the last one instead would give a single
        // bold run "a** b **c".
        QTest::newRow("shortest match, no nesting")
            << QStringLiteral("**a** b **c**")
            << QList<RichTextRun>{{"a", Style::Bold}, {" b ", Style::Plain}, {"c", Style::Bold}};
        // The content of a span is not parsed again, so the asterisks remain as text inside the
        // large run.
        QTest::newRow("markers inside stay") << QStringLiteral("[lg]**x**[/lg]")
                                             << QList<RichTextRun>{{"**x**", Style::Large}};
    }

    void richTextRuns()
    {
        QFETCH(QString, markup);
        QFETCH(QList<RichTextRun>, runs);
        const QList<RichTextRun> actual = parseRichText(markup);
        // The runs are written out as style number and text, because a failed comparison of the
        // lists would not show their content.
        QStringList shown;
        for (const RichTextRun &run : actual)
            shown << QStringLiteral("%1:%2").arg(int(run.style)).arg(run.text);
        QVERIFY2(actual == runs, qPrintable(shown.join(QStringLiteral(" | "))));
    }
};

// Neither parser needs an event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestManifestRecords)
#include "test_manifest_records.moc"
