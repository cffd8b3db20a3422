/*
 * Checks the reading helpers of JsonValue, parse failures and the exact bytes of JsonWriter. Each
 * test parses a literal and asks the root for members, so a rule shows up as a value, a default or
 * a thrown JsonTypeError. The writer's output is also parsed again, which ties both halves
 * together.
 */
#include "core/json.h"

#include <QTest>

class TestJson : public QObject
{
    Q_OBJECT

private slots:
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read");  // what the helpers read, or "error"
        QTest::newRow("integer truncates") << QByteArray(R"({"n": 12.9})") << "n=12";
        QTest::newRow("negative truncates toward zero") << QByteArray(R"({"n": -3.7})") << "n=-3";
        QTest::newRow("null takes default") << QByteArray(R"({"n": null})") << "n=7";
        QTest::newRow("absent takes default") << QByteArray(R"({})") << "n=7";
        QTest::newRow("string for number") << QByteArray(R"({"n": "12"})") << "error";
        QTest::newRow("bool for number") << QByteArray(R"({"n": true})") << "error";
        QTest::newRow("huge number saturates") << QByteArray(R"({"n": 1e300})") << "n=9223372036854775807";
    }

    // The default 7 differs from the number in each row, so "n=7" can only mean that the default
    // was taken. A row that expects "error" fails in the try branch if a number comes back, and a
    // row that expects a number fails in the catch.
    void readingRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        const JsonDocument doc = JsonDocument::parse(json);
        try {
            QCOMPARE(QStringLiteral("n=%1").arg(doc.root().integer("n", 7)), read);
        } catch (const JsonTypeError &) {
            QCOMPARE(QStringLiteral("error"), read);
        }
    }

    void textFlagAndContainers()
    {
        const JsonDocument doc = JsonDocument::parse(
            R"({"t": "Phim hay", "f1": true, "f2": 1, "f3": "true", "o": {"a": 1}, "l": [1, 2], "s": "x"})");
        const JsonValue root = doc.root();
        QCOMPARE(root.text("t"), QStringLiteral("Phim hay"));
        QCOMPARE(root.optText("missing"), std::nullopt);
        QVERIFY(root.flag("f1"));
        // Unlike integer(), flag() doesn't throw on a wrong type: 1 and "true" both read as false.
        QVERIFY(!root.flag("f2"));
        QVERIFY(!root.flag("f3"));
        QVERIFY(root.object("o").isObject());
        QVERIFY(root.object("missing").isAbsent());
        QCOMPARE(root.array("l").elements().size(), size_t(2));
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, root.object("l"));
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, root.array("s"));
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, root.expect("t", JsonValue::Type::Number));
        // An absent member passes expect() whatever type is asked for; only a present one of
        // another type throws, as "t" does above.
        root.expect("missing", JsonValue::Type::Number);
    }

    void membersKeepDocumentOrder()
    {
        // Sorted keys would give "", en, ko, vi, so this order proves that nothing sorts them. The
        // empty key counts as a member like the others.
        const JsonDocument doc = JsonDocument::parse(R"({"vi": 1, "en": 2, "": 3, "ko": 4})");
        QStringList keys;
        for (const auto &[key, value] : doc.root().members())
            keys << QString::fromUtf8(key.data(), qsizetype(key.size()));
        QCOMPARE(keys, (QStringList{"vi", "en", "", "ko"}));
    }

    void malformedIsAParseError()
    {
        QVERIFY_THROWS_EXCEPTION(JsonParseError, JsonDocument::parse("{\"a\": "));
        QVERIFY_THROWS_EXCEPTION(JsonParseError, JsonDocument::parse(""));
    }

    void writerKeepsOrderAndEscapes()
    {
        JsonWriter w;
        w.beginArray()
            .beginObject()
            .key("z").value(QStringLiteral("Tập \"1\"\n"))
            .key("a").value(qint64(-5))
            .key("p").value(1.0)
            .key("q").value(0.25)
            .key("b").value(false)
            .key("n").null()
            .endObject()
            .beginObject()
            .endObject()
            .endArray();
        QCOMPARE(w.bytes(),
                 QByteArray("[{\"z\":\"T\xe1\xba\xadp \\\"1\\\"\\n\",\"a\":-5,\"p\":1.0,\"q\":0.25,"
                            "\"b\":false,\"n\":null},{}]"));
        // What we write reads back.
        const JsonDocument doc = JsonDocument::parse(w.bytes());
        QCOMPARE(doc.root().elements().at(0).text("z"), QStringLiteral("Tập \"1\"\n"));
    }
};

QTEST_APPLESS_MAIN(TestJson)
#include "test_json.moc"
