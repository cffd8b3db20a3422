// The fault rules' path patterns: the regular expressions tests write are found where
// std::regex (ECMAScript) finds them, what the matcher cannot do is refused with the reason,
// and repeats of repeats finish on long paths instead of backtracking without end.

#include "server/path_pattern.h"

#include <QTest>

#include <regex>

using sample::PathPattern;
using sample::PatternError;

// Constructing a PathPattern parses the pattern and throws PatternError when it is refused;
// search() then looks for a match anywhere in the path unless anchors tie it down. The three row
// tables cover what is found, what is refused and what must stay fast.
class TestPathPattern : public QObject
{
    Q_OBJECT

private slots:
    void foundAsStdRegexFindsIt_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        const QString videos = "/api/sites/phim/videos";
        const QString segment = "/media/hls/ts/seg_011.ts";
        QTest::newRow("plain text") << "phim/vid" << videos << true;
        QTest::newRow("end anchor") << "/videos$" << videos << true;
        QTest::newRow("end anchor, more after") << "/videos$" << videos + "/mot" << false;
        QTest::newRow("start anchor") << "^/api/" << videos << true;
        QTest::newRow("start anchor, not at the start") << "^/sites" << videos << false;
        // Each branch carries its own end anchor, because alternation binds more loosely than
        // everything around it.
        QTest::newRow("alternatives") << "/years$|/videos$" << videos << true;
        QTest::newRow("group of alternatives") << "seg_0(09|11)\\.ts$" << segment << true;
        QTest::newRow("escaped dot is a dot") << "seg_011\\.ts" << "/seg_011xts" << false;
        QTest::newRow("dot is any byte") << "seg_011.ts" << "/seg_011xts" << true;
        QTest::newRow("class range") << "seg_01[0-2]" << segment << true;
        QTest::newRow("negated class") << "seg_01[^0-2]" << segment << false;
        QTest::newRow("class escapes") << "seg_\\d{3}\\.\\w+$" << segment << true;
        QTest::newRow("counted repeat, too few") << "seg_\\d{4}" << segment << false;
        QTest::newRow("counted range") << "/a{2,3}/" << "/aaa/" << true;
        // The slashes on both sides make the upper limit count: without them, three of the four
        // letters would be enough for a match.
        QTest::newRow("counted range, too many") << "/a{2,3}/" << "/aaaa/" << false;
        QTest::newRow("lazy repeat") << "/v.*?s$" << videos << true;
        QTest::newRow("optional") << "/videos?/" << "/video/x" << true;
        QTest::newRow("word boundary") << "\\bphim\\b" << videos << true;
        // The h of "him" follows a p, so there is no word boundary between them and \\B holds.
        QTest::newRow("not a word boundary") << "\\Bhim" << videos << true;
        QTest::newRow("empty pattern") << "" << videos << true;
        QTest::newRow("empty class matches nothing") << "[]" << videos << false;
        QTest::newRow("non-capturing group repeated") << "^(?:/[a-z]+)+$" << videos << true;
        // The inner repeat can match nothing, so the outer one must not loop for ever on an empty
        // round.
        QTest::newRow("repeated group that may be empty") << "^(a*)*/x$" << "aaa/x" << true;
        QTest::newRow("UTF-8 text") << "/tìm-kiếm$" << "/tìm-kiếm" << true;
        // The escaped letter takes two bytes in UTF-8. The plus must repeat both: repeating just
        // the last byte would miss the second letter.
        QTest::newRow("\\u escape repeated whole") << "^/caf\\u00e9+$" << "/caféé" << true;
        QTest::newRow("dot stops at a line break") << "a.b" << "a\nb" << false;
    }

    void foundAsStdRegexFindsIt()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, path);
        QFETCH(bool, found);
        const std::string p = pattern.toStdString(), text = path.toStdString();
        QCOMPARE(PathPattern(p).search(text), found);
        // The row's expected value is held against std::regex as well, so a row that misstates
        // ECMAScript fails even if PathPattern agrees with it.
        if (!pattern.contains("\\u")) // std::regex<char> reads \uHHHH as one byte
            QCOMPARE(std::regex_search(text, std::regex(p, std::regex::ECMAScript)), found);
    }

    void refusedWithTheReason_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stacked repeats") << "W****a" << "phép lặp chồng lên một phép lặp khác";
        QTest::newRow("repeat after a lazy repeat") << "a*?+" << "phép lặp chồng lên một phép lặp khác";
        QTest::newRow("nothing to repeat") << "*a" << "phép lặp không có gì để lặp";
        QTest::newRow("repeated anchor") << "^*" << "phép lặp đặt sau một điều kiện vị trí";
        QTest::newRow("open group") << "(" << "thiếu dấu \")\"";
        QTest::newRow("stray close") << "a)" << "dấu \")\" không có \"(\"";
        QTest::newRow("open class") << "[a-" << "thiếu dấu \"]\"";
        QTest::newRow("reversed range") << "[z-a]" << "ngược chiều";
        QTest::newRow("reversed count") << "a{3,2}" << "m nhỏ hơn n";
        // A brace that does not start a count is refused, not read as plain text, so a path
        // template pasted in as a pattern is reported.
        QTest::newRow("brace that repeats nothing") << "/{slug}" << "không mở một phép lặp";
        QTest::newRow("back-reference") << "(a)\\1" << "tham chiếu ngược";
        QTest::newRow("look-ahead") << "a(?=b)" << "không hỗ trợ nhìn trước";
        QTest::newRow("unknown escape") << "\\q" << "\"\\q\"";
        QTest::newRow("trailing backslash") << "a\\" << "ở cuối mẫu";
        // Ten characters of pattern stand for 100 x 100 = 10,000 copies of one letter, so the size
        // limit applies to the expanded form.
        QTest::newRow("written out too large") << "(a{100}){100}" << "mẫu quá lớn";
        QTest::newRow("nested too deep") << QString("(").repeated(65) + QString(")").repeated(65) << "nhóm lồng nhau";
    }

    void refusedWithTheReason()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, reason);
        try {
            PathPattern p(pattern.toStdString());
            // QFAIL records the failure and leaves the function without throwing a PatternError,
            // so the catch below sees nothing but refusals.
            QFAIL("accepted");
        } catch (const PatternError &e) {
            // The rows hold just a fragment of the message, so the wording around it may change.
            // The text is Vietnamese and has to be read as UTF-8.
            QVERIFY2(QString::fromUtf8(e.what()).contains(reason), e.what());
        }
    }

    // Each of these makes a backtracking engine try every way to split the path among the
    // repeats; here each is one pass over the path.
    void repeatsOfRepeatsOnALongPath_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("found");
        QTest::newRow("(a+)*b") << "(a+)*b" << false;
        // Two equal branches per letter double the choices each time: 20,000 letters give 2 to the
        // power 20,000 ways to try before giving up.
        QTest::newRow("(a|a)*b") << "(a|a)*b" << false;
        QTest::newRow("(a|aa)+$") << "(a|aa)+$" << true;
        QTest::newRow("(.*a){30}x") << "(.*a){30}x" << false;
        QTest::newRow(".*.*.*=") << ".*.*.*=" << false;
    }

    void repeatsOfRepeatsOnALongPath()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, found);
        // The path has no b, x or equals sign, so the rows expecting false can be settled only
        // after the whole path is ruled out. No time is measured: a search that blows up shows as
        // a test that does not finish.
        QCOMPARE(PathPattern(pattern.toStdString()).search("/" + std::string(20000, 'a')), found);
    }
};

QTEST_GUILESS_MAIN(TestPathPattern)
#include "test_path_pattern.moc"
