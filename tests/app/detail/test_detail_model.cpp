// The detail screen's view model against the sample catalogue: loading and its
// errors, the rating counters, the watch-later toggle, the start episode and
// the view that is posted only while the screen is open.
#include "detail_fixture.h"

#include "data/api/json_body.h"
#include "data/dto/rate_video_response.h"
#include "detail_rules.h"
#include "navigation/navigator.h"
#include "playback/player_request.h"
#include "theme/app_notify.h"
#include "video_detail_model.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Sends the literal through the same parser and fromJson that DetailFixture's answers would need,
// so a member left out of the JSON takes whatever VideoDetail gives a missing one.
VideoDetail detailFrom(const QByteArray &json)
{
    return VideoDetail::fromJson(JsonBody::parse(json).root());
}

// Joins each chip as "kind:text", so one comparison of string lists checks the kinds, the wording
// and the order together, and a failure prints readable values.
QStringList chipTexts(const VideoDetail &detail)
{
    QStringList texts;
    for (const DetailChip &chip : DetailRules::chips(detail))
        texts << chip.kind + ":" + chip.text;
    return texts;
}

// Each slug doubles as the episode's first two members and the rest stay empty. The position in
// the list is what matters: it is the index startEpisodeIndex returns.
ServerEpisode serverWith(const QStringList &episodeSlugs)
{
    ServerEpisode server;
    for (const QString &slug : episodeSlugs)
        server.serverData.append(EpisodeInput{slug, slug, {}, {}});
    return server;
}

// The entry holds no hint of its age that differs between entries: position and duration are the
// same for all. Which one counts as newest comes from its place in a list, or from the order in
// which a test saves them.
WatchEntry historyEntry(const QString &video, const QString &episode, const QString &serverId = "vip")
{
    return WatchEntry({.videoId = 1, .videoSlug = video, .title = video, .serverId = serverId,
                       .episodeSlug = episode, .episodeName = episode, .positionMs = 1000, .durationMs = 5000});
}

} // namespace

// The cases share one sample server, one profile and the process-wide services. Ratings and watch
// entries outlive a case, so the cases that load a catalogue title take different ones through
// titleOf's skip argument: series 0 to 3 and films 0 to 2. A new case that changes a title's state
// should take a skip value not yet used for its kind.
class TestDetailModel : public QObject
{
    Q_OBJECT

    DetailFixture f;

    // Returns once load() has finished, whether it succeeded or failed, so errorText and hasDetail
    // can be checked at once. The watch-later flag may still be on its way, which is why callers
    // poll for it with QTRY_VERIFY.
    std::unique_ptr<VideoDetailModel> loaded(const QString &slug)
    {
        auto model = std::make_unique<VideoDetailModel>();
        model->setSlug(slug);
        QCoro::waitFor(model->load());
        return model;
    }

private slots:
    void initTestCase()
    {
        // Has to come first: it sets the origin and the profile directory, and adsOff() already
        // uses the manifest service, which loads from that origin.
        QVERIFY(f.start());
        f.adsOff();
    }

    // Qt Test runs this before every test function and again before each data row. A fault or raw
    // answer set by one row is therefore gone in the next, and requests are counted from zero. The
    // server's rating counts and the watch store are not reset here.
    void init()
    {
        SiteApiService::instance().clearCache();
        f.server.clearFaults();
        f.server.clearRequests();
        f.server.clearRawResponses();
    }

    void chips_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");
        // All seven chips in their display order. Votes are rounded to one decimal (7.46 gives
        // 7.5, 8 gives 8.0), and 1500 views shorten to 1.5K.
        QTest::newRow("series in progress")
            << QByteArray(R"({"year":2024,"avg_duration":45,"episode_count":12,"current_episode":5,
                "tmdb_vote_average":7.46,"release_status":"releasing","imdb_vote_average":8,"views":1500})")
            << QStringList{"year:2024", "duration:45 phút", "episodes:T5/12", "tmdb:7.5", "releasing:Đang chiếu",
                           "imdb:IMDb 8.0", "views:1.5K lượt xem"};
        // Without a current episode the chip shows the total, "12 tập", in place of "T5/12". 999
        // is the last view count before the K form, so it stays as it is.
        QTest::newRow("count without current episode, completed")
            << QByteArray(R"({"episode_count":12,"release_status":"completed","views":999})")
            << QStringList{"episodes:12 tập", "completed:Hoàn tất", "views:999 lượt xem"};
        // A zero year, duration, episode count or vote gives no chip, the same as a missing one.
        // "Releasing" with a capital gives none either, because the status is matched by exact
        // case. Only the views remain.
        QTest::newRow("other status, zero and missing values")
            << QByteArray(R"({"year":0,"avg_duration":0,"episode_count":0,"release_status":"Releasing",
                "tmdb_vote_average":0,"views":1000000})")
            << QStringList{"views:1.0M lượt xem"};
    }
    void chips()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        QCOMPARE(chipTexts(detailFrom(json)), expected);
    }

    // The server's own name wins. Without one the title is built from the zero-based index plus
    // one, so index 2 reads "Máy chủ 3".
    void serverLabels()
    {
        ServerEpisode named = serverWith({"tap-1", "tap-2"});
        named.serverName = "Server VIP";
        QCOMPARE(DetailRules::serverTitle(named, 0), QStringLiteral("Server VIP"));
        QCOMPARE(DetailRules::serverSubtitle(named), QStringLiteral("2 tập"));
        const ServerEpisode unnamed;
        QCOMPARE(DetailRules::serverTitle(unnamed, 2), QStringLiteral("Máy chủ 3"));
        QCOMPARE(DetailRules::serverSubtitle(unnamed), QStringLiteral("Chưa có tập"));
    }

    // The history lists are newest first, and the expected value is a zero-based index into tap-1
    // to tap-4. The search takes the first entry that has the right title and an episode this
    // server offers, and falls back to 0.
    void startEpisode_data()
    {
        QTest::addColumn<QList<WatchEntry>>("history");
        QTest::addColumn<int>("expected");
        QTest::newRow("no history") << QList<WatchEntry>{} << 0;
        // tap-3 comes first in the list and sits at index 2; the older tap-1 is not looked at.
        QTest::newRow("newest entry on this server")
            << QList<WatchEntry>{historyEntry("phim", "tap-3"), historyEntry("phim", "tap-1")} << 2;
        QTest::newRow("newest not on this server: an older one that is")
            << QList<WatchEntry>{historyEntry("phim", "tap-9"), historyEntry("phim", "tap-2")} << 1;
        // The entry of "khac" is skipped although its episode exists here. The next one counts
        // despite its server id "hd": episodes are matched by slug, not by the server they were
        // watched on, so tap-4 gives 3.
        QTest::newRow("other titles and other server ids")
            << QList<WatchEntry>{historyEntry("khac", "tap-4"), historyEntry("phim", "tap-4", "hd")} << 3;
        QTest::newRow("no entry matches") << QList<WatchEntry>{historyEntry("phim", "tap-9")} << 0;
    }
    void startEpisode()
    {
        QFETCH(QList<WatchEntry>, history);
        QFETCH(int, expected);
        QCOMPARE(DetailRules::startEpisodeIndex(history, "phim", serverWith({"tap-1", "tap-2", "tap-3", "tap-4"})),
                 expected);
    }

    // The slug comes from the server's answer and becomes part of a resource path, so anything
    // with dots, slashes or capitals must yield an empty source. "khong-co-co" is well formed but
    // has no picture, which must also give an empty source and not a broken image.
    void flagOnlyForSafeSlugs_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<bool>("shown");
        QTest::newRow("catalogue country") << "viet-nam" << true;
        QTest::newRow("no flag for it") << "khong-co-co" << false;
        QTest::newRow("path") << "../viet-nam" << false;
        QTest::newRow("upper case") << "VIET-NAM" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void flagOnlyForSafeSlugs()
    {
        QFETCH(QString, slug);
        QFETCH(bool, shown);
        const QString source = DetailRules::flagSource(slug);
        QCOMPARE(!source.isEmpty(), shown);
        if (shown)
            QCOMPARE(source, "qrc:/assets/images/flags/" + slug + ".png");
    }

    // Each row starts from 10 likes and 2 dislikes. Counts in the answer replace them even when
    // the rating was refused; an answer without counts leaves them alone.
    void ratingCounts_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("shownLikes");
        QTest::addColumn<qint64>("shownDislikes");
        QTest::newRow("accepted") << QByteArray(R"({"success":true,"likes":11,"dislikes":2})") << qint64(11) << qint64(2);
        QTest::newRow("refused without counts")
            << QByteArray(R"({"success":false,"error":"Bạn đã đánh giá"})") << qint64(10) << qint64(2);
        QTest::newRow("refused with counts") << QByteArray(R"({"success":false,"likes":12,"dislikes":3})") << qint64(12)
                                             << qint64(3);
        // Tells a count of 0 from a missing one: testing the number for being nonzero would keep
        // 10 and 2 here.
        QTest::newRow("counts of zero are counts") << QByteArray(R"({"success":false,"likes":0,"dislikes":0})")
                                                   << qint64(0) << qint64(0);
        // A null count is treated like an absent one, and nothing is added locally for an accepted
        // like: 10 stays 10, not 11.
        QTest::newRow("accepted without counts") << QByteArray(R"({"success":true,"likes":null})") << qint64(10)
                                                 << qint64(2);
    }
    void ratingCounts()
    {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, shownLikes);
        QFETCH(qint64, shownDislikes);
        const auto response = RateVideoResponse::fromJson(JsonBody::parse(answer).root());
        const auto counts = DetailRules::countsAfterRating({10, 2}, response);
        // The outer parentheses are needed: the preprocessor would otherwise split the macro's
        // argument at the comma inside the braces.
        QCOMPARE(counts, (DetailRules::Counts{shownLikes, shownDislikes}));
    }

    void loadsSeriesAndFilm_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("series") << "phim-bo";
        QTest::newRow("film") << "phim-le";
    }
    void loadsSeriesAndFilm()
    {
        QFETCH(QString, kind);
        const VideoItem item = DetailFixture::titleOf(kind);
        QVERIFY(!item.slug.isEmpty());
        f.server.clearRequests();

        VideoDetailModel model;
        model.setSlug(item.slug);
        // The model reports loading before a load has been asked for, so the screen has no moment
        // with neither content nor a spinner.
        QVERIFY(model.loading());
        // Connected before reload(), so that the signal cannot be emitted before the spy listens.
        QSignalSpy related(&model, &VideoDetailModel::relatedLoaded);
        model.reload();
        QVERIFY(model.loading());
        QTRY_VERIFY(!model.loading());
        QVERIFY(model.errorText().isEmpty());
        QVERIFY(model.hasDetail());
        QCOMPARE(model.title(), item.title);
        QVERIFY(model.posterUrl().startsWith("http://127.0.0.1"));
        QVERIFY(!model.backdropUrl().isEmpty());
        QVERIFY(!model.description().isEmpty());
        QVERIFY(!model.categories().isEmpty());
        QVERIFY(!model.actors().isEmpty());
        QVERIFY(model.countryCount() >= 1);
        QVERIFY(!model.firstFlag().isEmpty());
        QCOMPARE(model.likes(), model.detail()->likes);
        QVERIFY(model.servers().size() >= 2);
        const auto server = model.servers().first().value<DetailServer>();
        QVERIFY(server.hasEpisodes);
        QVERIFY(server.subtitle.endsWith(" tập"));
        // The views chip closes the row, as in the full list that chips() checks.
        QVERIFY(model.chips().last().value<DetailChip>().text.endsWith(" lượt xem"));

        QTRY_COMPARE(related.count(), 1);
        QVERIFY(!model.relatedVideos().isEmpty());
        // The view is posted once the rows are in, for this title's id.
        QTRY_COMPARE(f.countRequests("POST", QStringLiteral("/api/v1/videos/%1/view").arg(item.id).toStdString()), 1);
    }

    // A hand-written answer, for a title the player cannot be opened from. The country still
    // counts towards countryCount() although its slug yields no flag.
    void titleWithoutServers()
    {
        f.server.setRawResponse("/api/sites/phim/videos/khong-may-chu", 200, "application/json",
                                R"({"success":true,"video":{"id":77,"title":"Không Máy Chủ","slug":"khong-may-chu",
                                "likes":4,"dislikes":1,"countries":[{"name":"X","slug":"../../etc"}]},
                                "server_episodes":[]})");
        auto model = loaded("khong-may-chu");
        QVERIFY(model->hasDetail());
        QVERIFY(model->servers().isEmpty());
        QCOMPARE(model->likes(), 4);
        QCOMPARE(model->countryCount(), 1);
        QCOMPARE(model->firstFlag(), QString()); // an unsafe slug shows no flag
        model->openServer(0);                      // nothing to open
        // No root page has been set at this point, so the depth is 0 unless something was pushed.
        // The player case further down resets the navigator after itself to keep that so.
        QCOMPARE(Navigator::instance().depth(), 0);
    }

    // Three ways to get no usable detail: an HTTP error, a successful answer with no video in it,
    // and a video whose title is a number. All must end in the same message and no detail.
    void failingDetailAndRetry_data()
    {
        QTest::addColumn<QByteArray>("raw"); // empty: the server fails the request
        QTest::newRow("server error") << QByteArray();
        QTest::newRow("answer without a detail") << QByteArray(R"({"success":true,"server_episodes":[]})");
        QTest::newRow("wrong type") << QByteArray(R"({"success":true,"video":{"title":5}})");
    }
    void failingDetailAndRetry()
    {
        QFETCH(QByteArray, raw);
        const VideoItem item = DetailFixture::titleOf("phim-bo", 1);
        const std::string path = "/api/sites/phim/videos/" + item.slug.toStdString();
        // The "$" ties the fault to the detail path itself and leaves longer paths below it, such
        // as the related videos, alone. failNext = 1 uses it up on the first request, so the retry
        // gets through.
        if (raw.isEmpty())
            f.server.addFault({.pathPattern = path + "$", .status = 503, .failNext = 1});
        else
            f.server.setRawResponse(path, 200, "application/json", raw.toStdString());

        auto model = loaded(item.slug);
        QVERIFY(!model->loading());
        QCOMPARE(model->errorText(), QStringLiteral("Không thể tải thông tin phim"));
        QVERIFY(!model->hasDetail());

        // The client keeps a well-formed answer for a while: start from the server.
        f.server.clearRawResponses();
        SiteApiService::instance().clearCache();
        QCoro::waitFor(model->load()); // "Thử lại"
        QVERIFY(model->errorText().isEmpty());
        QVERIFY(model->hasDetail());
        QCOMPARE(model->title(), item.title);
    }

    // The steps build on each other's counts. From 10 likes the model shows 11 after the accepted
    // one and stays at 11 through the refusal and the dropped connection, while the server has
    // reached 12; the last like then brings back 13.
    void rating()
    {
        const VideoItem item = DetailFixture::titleOf("phim-le", 1);
        auto model = loaded(item.slug);
        const qint64 likes = model->likes();
        const qint64 dislikes = model->dislikes();

        // Accepted: the server's counts.
        QCoro::waitFor(model->rateAsync("like"));
        QCOMPARE(model->likes(), likes + 1);
        QCOMPARE(model->dislikes(), dislikes);
        QVERIFY(!model->sendingRating());

        // Refused with the server's reason: a warning, the counts stay.
        f.server.addFault({.pathPattern = "/rate$", .status = 429, .failNext = 1});
        QCoro::waitFor(model->rateAsync("dislike"));
        QCOMPARE(model->likes(), likes + 1);
        QCOMPARE(model->dislikes(), dislikes);
        QCOMPARE(AppNotify::instance().message(), QStringLiteral("Lỗi giả lập của máy chủ mẫu (mã 429)"));
        QCOMPARE(AppNotify::instance().type(), int(AppNotify::Warning));
        QVERIFY(!model->sendingRating());

        // A dropped connection: an error toast, the counts stay, the buttons work again.
        f.server.addFault({.pathPattern = "/rate$", .closeAfterBytes = 0, .failNext = 1});
        QCoro::waitFor(model->rateAsync("like"));
        QCOMPARE(model->likes(), likes + 1);
        QTRY_COMPARE(AppNotify::instance().message(), QStringLiteral("Không thể gửi đánh giá")); // after the last toast leaves
        QCOMPARE(AppNotify::instance().type(), int(AppNotify::Error));
        QVERIFY(!model->sendingRating());

        // Two quick clicks send one rating.
        f.server.clearRequests();
        // rate() returns with the sending flag already set, and while it is set further calls are
        // dropped, not queued. The dislike is lost too, so one POST is sent and the count checked
        // at the end is that of a like.
        model->rate("like");
        QVERIFY(model->sendingRating());
        model->rate("like");
        model->rate("dislike");
        QTRY_VERIFY(!model->sendingRating());
        QCOMPARE(f.countRequests("POST", "/rate"), 1);
        QCOMPARE(model->likes(), likes + 3); // the dropped answer's like was counted by the server too
    }

    void watchLaterDoubleClick()
    {
        const VideoItem item = DetailFixture::titleOf("phim-bo", 2);
        auto model = loaded(item.slug);
        QTRY_VERIFY(!model->inWatchLater());
        WatchStore &store = WatchStore::instance();

        // Two quick clicks: the second waits for the first one's call, and the
        // icon ends as the store does.
        model->toggleWatchLater();
        model->toggleWatchLater();
        // The test does not fix how many of the two toggles take effect, only that the icon and
        // the store agree. The conditional toggle below then brings both to "not saved", a known
        // start for the steps after it.
        QTRY_VERIFY(!model->watchLaterBusy());
        QCOMPARE(model->inWatchLater(), QCoro::waitFor(store.isWatchLater(item.slug)));
        if (model->inWatchLater())
            QCoro::waitFor(model->toggleWatchLaterAsync());
        QVERIFY(!QCoro::waitFor(store.isWatchLater(item.slug)));

        QCoro::waitFor(model->toggleWatchLaterAsync());
        QVERIFY(model->inWatchLater());
        QVERIFY(QCoro::waitFor(store.isWatchLater(item.slug)));
        const auto saved = QCoro::waitFor(store.getWatchLater());
        QCOMPARE(saved.first().videoSlug(), item.slug);
        QCOMPARE(saved.first().title(), item.title);
        QCOMPARE(saved.first().landscapeThumb(), model->detail()->thumb); // as received

        // A new screen for the same title reads the flag from the store.
        auto again = loaded(item.slug);
        QTRY_VERIFY(again->inWatchLater());
        QCoro::waitFor(again->toggleWatchLaterAsync());
        QVERIFY(!again->inWatchLater());
        QVERIFY(!QCoro::waitFor(store.isWatchLater(item.slug)));
    }

    void serverOpensPlayerAtHistoryEpisode()
    {
        const VideoItem item = DetailFixture::titleOf("phim-bo", 3);
        auto model = loaded(item.slug);
        const ServerEpisode server = model->serverList().first();
        // The history entry below uses the second episode: its index 1 differs from the fallback
        // 0, so a match cannot be mistaken for no match.
        QVERIFY(server.serverData.size() >= 2);
        // The newest entry of the title names an episode this server lacks; an older one matches.
        QCoro::waitFor(WatchStore::instance().saveProgress(historyEntry(item.slug, server.serverData.at(1).slug, "x")));
        // Saved last, so it is the newest entry. The search has to pass over it to reach the one
        // saved before.
        QCoro::waitFor(WatchStore::instance().saveProgress(historyEntry(item.slug, "tap-khong-co")));

        PageRoute root;
        root.screenId = "home";
        Navigator::instance().setRoot(root);
        QCoro::waitFor(model->openServerAsync(0));
        // The root page plus the pushed player.
        QCOMPARE(Navigator::instance().depth(), 2);
        const PageRoute *top = Navigator::instance().top();
        QCOMPARE(top->screenId, QStringLiteral("player"));
        const auto request = top->properties.value("request").value<PlayerRequest>();
        QCOMPARE(request.server.serverId, server.serverId);
        QCOMPARE(request.initialIndex, 1);
        QCOMPARE(request.video.slug, item.slug);

        // Without history for it the second server starts at its first episode.
        QCoro::waitFor(WatchStore::instance().removeHistory(item.slug));
        QCoro::waitFor(model->openServerAsync(1));
        const auto second = Navigator::instance().top()->properties.value("request").value<PlayerRequest>();
        QCOMPARE(second.server.serverId, model->serverList().at(1).serverId);
        QCOMPARE(second.initialIndex, 0);
        Navigator::instance().reset();
    }

    void viewPostedOnlyWhileOpen()
    {
        const VideoItem item = DetailFixture::titleOf("phim-le", 2);
        // Holds the related rows back for 400 ms, which leaves a gap between the detail's arrival
        // and the moment the view would be posted. The model is destroyed in that gap.
        f.server.addFault({.pathPattern = "/related$", .delayMs = 400});
        auto model = std::make_unique<VideoDetailModel>();
        model->setSlug(item.slug);
        model->reload();
        QTRY_VERIFY(model->hasDetail());
        model.reset(); // the user leaves before the related rows arrive
        // Well past the 400 ms delay, so a view that was still going to be posted would have
        // reached the server by now.
        QTest::qWait(900);
        // Shows that the load had got as far as asking for the rows; without this, the zero below
        // could just mean that nothing had started.
        QVERIFY(f.countRequests("GET", "/related") >= 1);
        QCOMPARE(f.countRequests("POST", QStringLiteral("/api/v1/videos/%1/view").arg(item.id).toStdString()), 0);
    }
};

QTEST_MAIN(TestDetailModel)
#include "test_detail_model.moc"
