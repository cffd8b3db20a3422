/*
 * Tests which server and episode a saved watch entry leads back to. Each row holds a server list,
 * the saved ids and name, and the two indexes expected; choice() hands them to chooseResumeTarget
 * and compares the result. Together the rows fix the order of preference: the saved server,
 * another server listing the slug, the episode's name, then the first episode that exists.
 */
#include "playback/resume_target.h"

#include <QTest>

namespace {

ServerEpisode server(const QString &id, const QStringList &episodeSlugs)
{
    ServerEpisode s;
    s.serverId = id;
    s.serverName = id;
    // The name differs from the slug ("2" is named "Tập 2"), so a match by name cannot be mistaken
    // for one by slug.
    for (const QString &slug : episodeSlugs)
        s.serverData.append(EpisodeInput{QStringLiteral("Tập ") + slug, slug, QStringLiteral("https://m/") + slug, {}});
    return s;
}

} // namespace

class TestResumeTarget : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QList<ServerEpisode>>("servers");
        QTest::addColumn<QString>("serverId");
        QTest::addColumn<QString>("episodeSlug");
        QTest::addColumn<QString>("episodeName");
        QTest::addColumn<int>("serverIndex"); // -1: nothing can play
        QTest::addColumn<int>("episodeIndex");

        const QList<ServerEpisode> two{server("a", {"1", "2"}), server("b", {"1", "2", "3"})};
        QTest::newRow("server and episode by id and slug") << two << "b" << "3" << "" << 1 << 2;
        // Only server b lists slug 3, so this result cannot come from the fallback to the first
        // server.
        QTest::newRow("unknown server: the one listing the slug") << two << "x" << "3" << "" << 1 << 2;
        QTest::newRow("episode by name when the slug is gone") << two << "a" << "9" << "Tập 2" << 0 << 1;
        QTest::newRow("nothing matches: first episode of the first server") << two << "x" << "9" << "" << 0 << 0;

        const QList<ServerEpisode> firstEmpty{server("a", {}), server("b", {"1"})};
        QTest::newRow("the entry's server is empty: skipped") << firstEmpty << "a" << "1" << "" << 1 << 0;
        QTest::newRow("fallback skips a server without episodes") << firstEmpty << "x" << "9" << "" << 1 << 0;

        QTest::newRow("no server has episodes") << QList<ServerEpisode>{server("a", {}), server("b", {})} << "a"
                                                << "1" << "" << -1 << 0;
        QTest::newRow("no servers") << QList<ServerEpisode>{} << "a" << "1" << "" << -1 << 0;
    }

    void choice()
    {
        QFETCH(QList<ServerEpisode>, servers);
        QFETCH(QString, serverId);
        QFETCH(QString, episodeSlug);
        QFETCH(QString, episodeName);
        QFETCH(int, serverIndex);
        QFETCH(int, episodeIndex);

        const auto target = chooseResumeTarget(servers, serverId, episodeSlug, episodeName);
        if (serverIndex < 0) {
            // No target is expected, so the row's episodeIndex is not looked at.
            QVERIFY(!target);
            return;
        }
        QVERIFY(target);
        QCOMPARE(target->serverIndex, serverIndex);
        QCOMPARE(target->episodeIndex, episodeIndex);
        // A caller may index serverData directly, so a server without episodes must not be chosen.
        QVERIFY(!servers[target->serverIndex].serverData.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResumeTarget)
#include "test_resume_target.moc"
