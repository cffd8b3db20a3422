// The video list's model against the sample catalogue: initial selections and
// what each base filter sends, paging to the end, one further page at a time,
// failures of first and further pages, stale answers after a filter change,
// "Xóa lọc", the panel's options and the grid's column rule.
#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "sample_server.h"
#include "video_list_model.h"
#include "widgets/video_grid_rules.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using Params = QList<QPair<QString, QString>>;

// The tests share one sample server and the process-wide SiteApiService, while each builds its own
// VideoListModel. They check both sides: what the model shows, and which requests the server
// recorded for it.
class TestVideoListModel : public QObject
{
    Q_OBJECT

    sample::SampleServer server;

    // Requests for the list endpoint only, in the order the server recorded them. Other calls,
    // such as the one for the taxonomies, are left out and do not disturb the counts.
    QList<sample::RequestRecord> listRequests() const
    {
        QList<sample::RequestRecord> list;
        for (const auto &request : server.requests())
            if (request.path == "/api/sites/phim/videos")
                list.append(request);
        return list;
    }
    // Page numbers in request order, so {1, 2, 2} means that page 2 was asked for twice. Each list
    // request must carry a numeric page, since std::stoi throws otherwise.
    QList<int> requestedPages() const
    {
        QList<int> pages;
        for (const auto &request : listRequests())
            pages.append(std::stoi(request.param("page")));
        return pages;
    }
    // The filter parameters of a list request (paging and format keys left out).
    static Params filterParams(const sample::RequestRecord &request)
    {
        Params params;
        for (const auto &[key, value] : request.params)
            if (key != "page" && key != "limit" && key != "include_total" && key != "compact")
                params.append({QString::fromStdString(key), QString::fromStdString(value)});
        // Sorted by key, then value, so that a comparison does not depend on the order in which
        // the model adds its parameters.
        std::sort(params.begin(), params.end());
        return params;
    }
    // Slugs in display order. Callers put them in a QSet and compare sizes to find duplicates, or
    // compare the lists themselves to check the order.
    static QStringList slugs(VideoListModel &model)
    {
        QStringList list;
        for (const auto &item : model.videos()->items())
            list.append(item.slug);
        return list;
    }
    // Sets the base filter, loads the first page and waits for it to finish. The spy is created
    // before start() so that the signal cannot be missed. A failed first page ends the wait too,
    // which failedFirstPageShowsTheEmptyList() relies on.
    static void open(VideoListModel &model, const QString &type, const QString &value)
    {
        model.setFilterType(type);
        model.setFilterValue(value);
        QSignalSpy first(&model, &VideoListModel::firstPageFinished);
        model.start();
        QTRY_COMPARE(first.count(), 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        // The origin must be set before a model sends its first request; the server then stays up
        // for all the tests.
        AppConfig::setOrigin(QString::fromStdString(server.origin()));
    }

    void init()
    {
        // A response left in the client's cache would answer a repeated query without reaching the
        // server, and the request counts would come out too low. Faults and records are cleared as
        // well, so that no test or data row inherits them from the one before.
        SiteApiService::instance().clearCache();
        server.clearFaults();
        server.clearRequests();
    }

    // Every entry into the list (explore's quick filters, taxonomy and year
    // chips, the home rows) with the selection it starts with and what it sends.
    void baseFilters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("group");    // the selection set from the base filter
        QTest::addColumn<QVariant>("selected");
        QTest::addColumn<Params>("sent");
        // A braced list cannot stand to the right of <<, so p() turns it into a Params value
        // first.
        auto p = [](std::initializer_list<QPair<QString, QString>> list) { return Params(list); };
        QTest::newRow("Mới nhất") << "sort" << "latest" << "sort" << QVariant("latest") << p({{"sort", "latest"}});
        // An empty sort value falls back to "latest", both in the selection shown and in the
        // request.
        QTest::newRow("sort, empty value") << "sort" << "" << "sort" << QVariant("latest") << p({{"sort", "latest"}});
        QTest::newRow("Xem nhiều nhất") << "sort" << "view" << "sort" << QVariant("view") << p({{"sort", "view"}});
        QTest::newRow("Năm mới nhất") << "sort" << "year" << "sort" << QVariant("year") << p({{"sort", "year"}});
        QTest::newRow("Đánh giá cao") << "sort" << "likes" << "sort" << QVariant("likes") << p({{"sort", "likes"}});
        // Flags are held as bool in the selections but sent as "1"; the in_cinema row below
        // follows the same rule.
        QTest::newRow("Phim nổi bật") << "is_featured" << "1" << "is_featured" << QVariant(true)
                                      << p({{"is_featured", "1"}});
        QTest::newRow("Hot ngày") << "hot_period" << "day" << "hot_period" << QVariant("day")
                                  << p({{"hot_period", "day"}});
        QTest::newRow("Hot tuần") << "hot_period" << "week" << "hot_period" << QVariant("week")
                                  << p({{"hot_period", "week"}});
        QTest::newRow("Hot tháng") << "hot_period" << "month" << "hot_period" << QVariant("month")
                                   << p({{"hot_period", "month"}});
        QTest::newRow("Đang chiếu") << "release_status" << "releasing" << "release_status" << QVariant("releasing")
                                    << p({{"release_status", "releasing"}});
        QTest::newRow("Hoàn tất") << "release_status" << "completed" << "release_status" << QVariant("completed")
                                  << p({{"release_status", "completed"}});
        QTest::newRow("Sắp chiếu") << "release_status" << "upcoming" << "release_status" << QVariant("upcoming")
                                   << p({{"release_status", "upcoming"}});
        QTest::newRow("Chiếu rạp") << "in_cinema" << "1" << "in_cinema" << QVariant(true) << p({{"in_cinema", "1"}});
        QTest::newRow("category") << "category" << "short-drama" << "category" << QVariant("short-drama")
                                  << p({{"category", "short-drama"}});
        QTest::newRow("kind") << "kind" << "phim-bo" << "kind" << QVariant("phim-bo") << p({{"kind", "phim-bo"}});
        QTest::newRow("country") << "country" << "han-quoc" << "country" << QVariant("han-quoc")
                                 << p({{"country", "han-quoc"}});
        QTest::newRow("server") << "server" << "vip" << "server" << QVariant("vip") << p({{"server", "vip"}});
        QTest::newRow("year") << "year" << "2024" << "year" << QVariant("2024") << p({{"year", "2024"}});
        // A tag has no group in the panel, so nothing is selected, yet the request still carries
        // it.
        QTest::newRow("tag: no selection") << "tag" << "chieu-rap" << "" << QVariant() << p({{"tag", "chieu-rap"}});
        // "all" sends the latest order although the sort group shows no selection.
        QTest::newRow("all") << "all" << "" << "" << QVariant() << p({{"sort", "latest"}});
    }
    void baseFilters()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, group);
        QFETCH(QVariant, selected);
        QFETCH(Params, sent);
        VideoListModel model;
        open(model, type, value);
        const QVariantMap selections = model.selections();
        for (auto it = selections.cbegin(); it != selections.cend(); ++it) {
            // Groups other than the base filter's own must be unset, which is an empty string for
            // a choice and false for a flag. With an empty group name no key matches, so the whole
            // map must be unset.
            if (it.key() == group)
                QCOMPARE(it.value(), selected);
            else
                QVERIFY2(it.value() == QVariant(QString()) || it.value() == QVariant(false), qPrintable(it.key()));
        }
        // The base filter is the list's starting point and does not count as an active filter,
        // even though it is selected.
        QVERIFY(!model.hasActiveFilters());
        // Exactly one request: setting the type and the value before start() loads nothing by
        // itself.
        QCOMPARE(listRequests().size(), 1);
        QCOMPARE(filterParams(listRequests().first()), sent);
        QCOMPARE(listRequests().first().param("page"), "1");
        QCOMPARE(listRequests().first().param("limit"), "30");
        QVERIFY(!model.loading());
        QVERIFY(model.videos()->count() > 0);
    }

    void pagesToTheEndWithoutDuplicatesOrGaps()
    {
        VideoListModel model;
        open(model, "sort", "latest");
        QCOMPARE(model.videos()->count(), 30);
        QVERIFY(model.hasMore());
        // Each round must add titles. If a page added none while hasMore() stayed true, the check
        // inside would end the test instead of letting the loop run on.
        while (model.hasMore()) {
            const int before = model.videos()->count();
            QCoro::waitFor(model.loadMoreTask());
            QVERIFY(model.videos()->count() > before);
        }
        const QStringList all = slugs(model);
        // 178 titles at 30 a page are five full pages and one of 28, hence the six requests below.
        // An equal count of distinct slugs shows that no title came twice.
        QCOMPARE(all.size(), 178);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 178);
        QCOMPARE(requestedPages(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(model.page(), 6);
        // At the end nothing more is asked for.
        QCoro::waitFor(model.loadMoreTask());
        model.scrolled(5000, 5000);
        // Leaves time for an unwanted request to reach the server before the pages are counted.
        QTest::qWait(100);
        QCOMPARE(requestedPages().size(), 6);
    }

    void oneFurtherPageAtATime()
    {
        VideoListModel model;
        open(model, "sort", "latest");
        // The delay keeps page 2 on its way while the three calls below are made. The fault has no
        // failure count and stays in place, so page 3 is slowed as well.
        server.addFault({.pathPattern = "/videos$", .delayMs = 300});
        QSignalSpy more(&model, &VideoListModel::morePageFinished);
        // Near the end (within 300 px), at the end, and again while the page is on its way.
        model.scrolled(1750, 2000);
        // Already true when scrolled() returns; this is what turns away the two calls that follow.
        // Position 1750 of 2000 leaves 250 px, inside the 300 px limit.
        QVERIFY(model.loadingMore());
        model.scrolled(2000, 2000);
        model.loadMore();
        QTRY_COMPARE(more.count(), 1);
        QTest::qWait(100);
        // Three triggers, one request for page 2, and the 30 titles it brings are added once.
        QCOMPARE(requestedPages(), (QList<int>{1, 2}));
        QCOMPARE(model.videos()->count(), 60);
        // Farther than 300 px from the end: nothing.
        model.scrolled(1000, 2000);
        // Position 1000 of 2000 leaves 1000 px, so after the wait the server must still have seen
        // only two requests.
        QTest::qWait(100);
        QCOMPARE(requestedPages().size(), 2);
        // Content shorter than the window (no scroll extent): the next page at once.
        model.scrolled(0, 0);
        QTRY_COMPARE(more.count(), 2);
        QCOMPARE(requestedPages(), (QList<int>{1, 2, 3}));
    }

    void failedFurtherPageIsAskedForAgain()
    {
        VideoListModel model;
        open(model, "sort", "latest");
        // failNext = 1 spends the fault on the next matching request, so the second attempt below
        // gets a normal answer.
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        QCoro::waitFor(model.loadMoreTask());
        // The page number advances only with a successful answer. That is why the next attempt
        // asks for page 2 again and no titles are skipped.
        QCOMPARE(model.page(), 1);
        QCOMPARE(model.videos()->count(), 30); // the list is kept
        QVERIFY(model.hasMore());
        QVERIFY(!model.loadingMore());
        QCoro::waitFor(model.loadMoreTask());
        QCOMPARE(requestedPages(), (QList<int>{1, 2, 2}));
        QCOMPARE(model.page(), 2);
        const QStringList all = slugs(model);
        // Two pages of 30, all distinct: the failed attempt left nothing behind that the retry
        // could double.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 60);
    }

    void failedFirstPageShowsTheEmptyList()
    {
        VideoListModel model;
        // Set before open(), because the very first request is the one that has to fail.
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        open(model, "sort", "latest");
        QCOMPARE(model.videos()->count(), 0);
        QVERIFY(!model.loading());
        QVERIFY(!model.hasMore()); // no further page of a list that failed
        // With no scroll extent a healthy list would fetch its next page at once; here hasMore()
        // is false, so nothing is sent.
        model.scrolled(0, 0);
        QTest::qWait(100);
        QCOMPARE(requestedPages(), QList<int>{1});
        // A refresh tries again.
        QSignalSpy first(&model, &VideoListModel::firstPageFinished);
        // The spy above is created after the failed load, so a count of 1 belongs to this reload
        // alone.
        model.reload();
        QTRY_COMPARE(first.count(), 1);
        QCOMPARE(model.videos()->count(), 30);
    }

    // A filter change while a page is on its way: only the new filter's titles
    // fill the list, whether the old answer is a first page or a further one,
    // and whether it arrives or fails.
    void filterChangeDropsTheAnswerInFlight_data()
    {
        QTest::addColumn<bool>("furtherPage");
        // Status 0 leaves the answer a normal one that is merely late; 500 makes the late answer a
        // failure.
        QTest::addColumn<int>("status");
        QTest::newRow("first page arrives") << false << 0;
        QTest::newRow("first page fails") << false << 500;
        QTest::newRow("further page arrives") << true << 0;
        QTest::newRow("further page fails") << true << 500;
    }
    void filterChangeDropsTheAnswerInFlight()
    {
        QFETCH(bool, furtherPage);
        QFETCH(int, status);
        VideoListModel model;
        // Both spies exist before any load starts, so their counts cover the whole test, including
        // signals that a dropped answer must not cause.
        QSignalSpy first(&model, &VideoListModel::firstPageFinished);
        QSignalSpy more(&model, &VideoListModel::morePageFinished);
        model.setFilterType("sort");
        model.setFilterValue("latest");
        // The old request is slow (the rule holds while it arrives); the new one is quick.
        auto slowRequest = [&] {
            // The fault is in force while the old request reaches the server and is removed after
            // 150 ms. The old answer is then still roughly 350 ms away, and the request of the new
            // filter is not slowed.
            const int fault = server.addFault({.pathPattern = "/videos$", .delayMs = 500, .status = status});
            if (furtherPage)
                model.loadMore();
            else
                model.start();
            QTest::qWait(150);
            server.removeFault(fault);
        };
        // A further page needs a finished first one, so page 1 is loaded at normal speed and only
        // page 2 is made slow.
        if (furtherPage) {
            model.start();
            QTRY_COMPARE(first.count(), 1);
            slowRequest();
            QVERIFY(model.loadingMore());
        } else {
            slowRequest();
            QVERIFY(model.loading());
        }
        // Makes sure the old request has really reached the server before the filter changes;
        // otherwise there would be no late answer to drop.
        QCOMPARE(listRequests().size(), furtherPage ? 2 : 1);
        // Choosing a chip starts a new first load at once: loading() is set and loadingMore()
        // reset before any answer has come.
        model.chooseChip("category", "short-drama");
        QVERIFY(model.loading());
        QVERIFY(!model.loadingMore()); // a new first load is not held up by the old further page
        // Only finished loads that still count emit the signal. In the first-page case that is the
        // new load alone, so 1; in the further-page case it is the opening load plus the new one,
        // so 2.
        QTRY_COMPARE(first.count(), furtherPage ? 2 : 1);
        QTest::qWait(700); // the old answer comes and is dropped
        // The dropped further page emits nothing, whether it arrived or failed.
        QCOMPARE(more.count(), 0);
        QCOMPARE(first.count(), furtherPage ? 2 : 1);
        QCOMPARE(model.page(), 1);
        QVERIFY(!model.loadingMore());
        QVERIFY(model.hasMore()); // 40 short dramas: a second page
        // Exactly one page of the new filter. Titles from the old answer would push the count
        // above 30.
        QCOMPARE(model.videos()->count(), 30);
        const QStringList firstPage = slugs(model);
        // The next page is page 2 of the new filter, without duplicates.
        QCoro::waitFor(model.loadMoreTask());
        QCOMPARE(model.page(), 2);
        // 30 plus the remaining 10. The first 30 must keep their order, as the comparison with
        // firstPage below checks.
        QCOMPARE(model.videos()->count(), 40);
        const QStringList all = slugs(model);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 40);
        QCOMPARE(all.mid(0, 30), firstPage);
        const auto requests = listRequests();
        QCOMPARE(requests.last().param("category"), "short-drama");
        QCOMPARE(requests.last().param("page"), "2");
    }

    void chipRules()
    {
        VideoListModel model;
        open(model, "category", "short-drama");
        // Created after open(), so it counts only the reloads caused by the chips and flags below.
        QSignalSpy first(&model, &VideoListModel::firstPageFinished);
        // Each step asks the server (the client's response cache would answer a repeated query).
        connect(&model, &VideoListModel::filtersChanged, this, [] { SiteApiService::instance().clearCache(); });
        // "Hot tuần" twice: chosen, then back to "Tất cả"; each tap reloads from page 1.
        model.chooseChip("hot_period", "week");
        // The selection changes at once, while the request it causes is waited for through the
        // spy.
        QCOMPARE(model.selections().value("hot_period"), "week");
        QVERIFY(model.hasActiveFilters());
        QTRY_COMPARE(first.count(), 1);
        QCOMPARE(listRequests().last().param("hot_period"), "week");
        model.chooseChip("hot_period", "week");
        // Choosing the chip that is already selected clears its group, so the parameter disappears
        // from the next request.
        QCOMPARE(model.selections().value("hot_period"), "");
        QVERIFY(!model.hasActiveFilters());
        QTRY_COMPARE(first.count(), 2);
        QVERIFY(!listRequests().last().hasParam("hot_period"));
        // One request from opening the list and one for each of the two taps, all for page 1.
        QCOMPARE(requestedPages(), (QList<int>{1, 1, 1}));
        // "Tất cả" in the base filter's own group still lists that category.
        model.chooseChip("category", "");
        QCOMPARE(model.selections().value("category"), "");
        // The empty selection differs from the initial "short-drama", so it counts as active. The
        // request falls back to the base value all the same, because a category list without its
        // category would show everything.
        QVERIFY(model.hasActiveFilters());
        QTRY_COMPARE(first.count(), 3);
        QCOMPARE(listRequests().last().param("category"), "short-drama");
        // Another category replaces the base one; the flags go on and off.
        model.chooseChip("category", "hanh-dong");
        QTRY_COMPARE(first.count(), 4);
        // The chosen value takes the place of the base one under the same key.
        QCOMPARE(listRequests().last().param("category"), "hanh-dong");
        model.toggleFlag("in_cinema");
        QCOMPARE(model.selections().value("in_cinema"), true);
        QTRY_COMPARE(first.count(), 5);
        QCOMPARE(listRequests().last().param("in_cinema"), "1");
        model.toggleFlag("in_cinema");
        QTRY_COMPARE(first.count(), 6);
        // A flag that is off is left out of the request altogether, not sent as "0".
        QVERIFY(!listRequests().last().hasParam("in_cinema"));
    }

    // "Xóa lọc" puts every dimension back, the taxonomies of other dimensions
    // included, so the button goes away once used.
    void clearFiltersResetsEveryDimension_data()
    {
        // The rows put the base filter in a taxonomy, in the sort order, in a flag and in the
        // year, since its own group has to return to the base value and not to empty.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Params>("sent");
        QTest::newRow("category list") << "category" << "short-drama" << Params{{"category", "short-drama"}};
        QTest::newRow("sort list") << "sort" << "view" << Params{{"sort", "view"}};
        QTest::newRow("in cinema list") << "in_cinema" << "1" << Params{{"in_cinema", "1"}};
        QTest::newRow("year list") << "year" << "2024" << Params{{"year", "2024"}};
    }
    void clearFiltersResetsEveryDimension()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(Params, sent);
        VideoListModel model;
        open(model, type, value);
        const QVariantMap initial = model.selections();
        // Each value differs from the base filter used for its group (2023 against 2024, likes
        // against view), because choosing the selected chip again would clear it. Only the first
        // element names std::pair; the type of the whole list is deduced from it.
        for (const auto &[group, chosen] : {std::pair{"category", "hanh-dong"}, {"kind", "phim-bo"},
                                             {"country", "han-quoc"}, {"server", "vip"}, {"year", "2023"},
                                             {"release_status", "completed"}, {"hot_period", "day"},
                                             {"sort", "likes"}})
            model.chooseChip(group, chosen);
        // Toggles the flag that is not the base filter: for the in_cinema list, toggling in_cinema
        // would switch the base itself off.
        model.toggleFlag(type == "in_cinema" ? "is_featured" : "in_cinema");
        QVERIFY(model.hasActiveFilters());
        // The changes above each start a load. They have to settle before the records are cleared,
        // so that the single request counted below is the one from clearFilters().
        QTRY_VERIFY(!model.loading());
        QTest::qWait(100);
        // clearFilters() leads back to the query the list was opened with, which the cache could
        // answer without a request.
        SiteApiService::instance().clearCache();
        server.clearRequests();
        QSignalSpy first(&model, &VideoListModel::firstPageFinished);
        model.clearFilters();
        // The whole map is compared with the one taken after opening, so a group that was left set
        // shows up whichever it is.
        QCOMPARE(model.selections(), initial);
        QVERIFY(!model.hasActiveFilters());
        QTRY_COMPARE(first.count(), 1);
        QCOMPARE(listRequests().size(), 1);
        QCOMPARE(filterParams(listRequests().last()), sent);
    }

    void panelOptions()
    {
        VideoListModel model;
        model.setFilterType("sort");
        model.setFilterValue("latest");
        // Only the options are loaded and start() is not called, which is why no list request at
        // all is expected further down.
        QCoro::waitFor(model.loadFilterOptions());
        const QVariantList groups = model.taxonomyGroups();
        QCOMPARE(groups.size(), 4);
        QStringList headings;
        for (const auto &group : groups)
            headings << group.toMap().value("heading").toString();
        // The order matters as well: the groups have to come in this sequence.
        QCOMPARE(headings, (QStringList{"Thể loại", "Loại phim", "Quốc gia", "Máy chủ"}));
        for (const auto &group : groups) {
            const QVariantList chips = group.toMap().value("chips").toList();
            QVERIFY(!chips.isEmpty());
            // A group shows at most this many chips, however many entries the server sends.
            QVERIFY(chips.size() <= VideoListModel::kTaxonomyChipLimit);
            QVERIFY(!chips.first().toMap().value("label").toString().isEmpty());
        }
        QCOMPARE(groups[2].toMap().value("chips").toList().size(), 8); // the sample's eight countries
        // 26 years: ten shown and "Thêm +16", then all of them.
        QVERIFY(model.showsYears());
        QCOMPARE(model.years().size(), 26);
        QCOMPARE(model.visibleYears().size(), 10);
        QCOMPARE(model.hiddenYearCount(), 16);
        model.toggleYearsExpanded();
        QCOMPARE(model.visibleYears().size(), 26);
        QCOMPARE(requestedPages().size(), 0); // expanding does not reload
        // A year list has no year group.
        model.setFilterType("year");
        // Follows the filter type directly; the options are not loaded again for it.
        QVERIFY(!model.showsYears());
    }

    void failedOptionsLeaveTheGroupsOut()
    {
        VideoListModel model;
        server.addFault({.pathPattern = "/taxonomies", .status = 500, .failNext = 1});
        // The failure must not leave the task as an exception, since waitFor() would rethrow it
        // here. It shows only as empty groups and years.
        QCoro::waitFor(model.loadFilterOptions());
        QVERIFY(model.taxonomyGroups().isEmpty());
        QVERIFY(model.years().isEmpty());
    }

    void gridColumns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("aspect");
        // Expected results on both sides of the limits: 599 and 600 both give three columns but
        // differ in aspect, 0.52 against 0.48, and 2048 already reaches the twelve columns that
        // 2500 does not exceed.
        QTest::newRow("1000") << 1000.0 << 5 << 0.48;
        QTest::newRow("500: the minimum") << 500.0 << 3 << 0.52;
        QTest::newRow("599") << 599.0 << 3 << 0.52;
        QTest::newRow("600") << 600.0 << 3 << 0.48;
        QTest::newRow("1300") << 1300.0 << 7 << 0.48;
        QTest::newRow("2048") << 2048.0 << 12 << 0.48;
        QTest::newRow("2500: the maximum") << 2500.0 << 12 << 0.48;
    }
    void gridColumns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, aspect);
        // Both rules depend on the width alone, so neither a model nor the server takes part.
        QCOMPARE(VideoGridRules::columns(width), columns);
        QCOMPARE(VideoGridRules::aspect(width), aspect);
    }
};

QTEST_MAIN(TestVideoListModel)
#include "test_video_list_model.moc"
