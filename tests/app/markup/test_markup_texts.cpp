// Server and catalogue texts that look like markup are shown as written: the
// app runs in a real window on the sample catalogue, whose answers (and the
// manifest's announcement) carry "<b>", "<img src=…>" and "<a href=…>" in every
// title, name, description, biography, episode and server name, shown on the
// home, detail, person, settings and both players' screens. Every text
// item that holds one must be plain text, the screens must show the raw
// string, and the picture's address must never be asked for.
#include "qml_support.h"
#include "app_window.h"

#include "sample_server.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/screen_table.h"
#include "playback/player_route.h"
#include "startup/service_wiring.h"

#include <QCoro/QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QTest>

namespace {

const QString kApi = QStringLiteral("/api/sites/phim");
const QString kProbe = QStringLiteral("/images/markup-probe.png");
const QString kBold = QStringLiteral("<b>đậm</b>");

// The keys of catalogue records whose values a screen shows as text.
const QSet<QString> kShownKeys = {"title", "original_name", "description", "name", "display_name", "notification",
                                  "server_name", "role", "bio", "nationality", "section_title"};

} // namespace

class TestMarkupTexts : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;
    QString slug;       // a title whose detail is served marked up
    QString personSlug; // one of its actors

    QString origin() const { return QString::fromStdString(server.origin()); }
    QString markup() const
    {
        return QStringLiteral(" %1 <img src=\"%2%3\"> <a href=\"https://example.invalid/\">liên kết</a>")
            .arg(kBold, origin(), kProbe);
    }

    // The answer the sample server gives for `pathAndQuery`.
    QJsonObject fetch(const QString &pathAndQuery)
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(origin() + pathAndQuery))));
        QCoro::waitFor(qCoro(reply.get()).waitForFinished());
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    // The same record with the markup appended to every shown text.
    QJsonValue marked(const QJsonValue &value) const
    {
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue &element : value.toArray())
                out.append(marked(element));
            return out;
        }
        if (!value.isObject())
            return value;
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it) {
            if (it.value().isString() && kShownKeys.contains(it.key()) && !it.value().toString().isEmpty())
                it.value() = it.value().toString() + markup();
            else
                it.value() = marked(it.value());
        }
        return out;
    }
    // Serves the marked answer of `pathAndQuery` for its path, whatever the query.
    QJsonObject serveMarked(const QString &path, const QString &query = {})
    {
        const QJsonObject body = marked(fetch(path + query)).toObject();
        server.setRawResponse(path.toStdString(), 200, "application/json", QJsonDocument(body).toJson().toStdString());
        return body;
    }

    // Text items (anything with a text and a text format) that hold the markup.
    struct Scan
    {
        int marked = 0;
        QStringList notPlain;
    };
    static void scan(QQuickItem *item, Scan &out)
    {
        const QVariant format = item->property("textFormat");
        const QString text = item->property("text").toString();
        if (format.isValid() && text.contains(kBold)) {
            ++out.marked;
            if (format.toInt() != 0) // Text.PlainText
                out.notPlain << QStringLiteral("%1 \"%2\" (format %3)")
                                    .arg(QString::fromLatin1(item->metaObject()->className()),
                                         text.left(60), QString::number(format.toInt()));
        }
        for (QQuickItem *child : item->childItems())
            scan(child, out);
    }
    // Every marked text in the window is plain text, at least `atLeast` of them
    // are there, and the picture was not fetched.
    void verifyPlainTexts(int atLeast)
    {
        QTest::qWait(300); // a rich text asks for its pictures when it is laid out and drawn
        Scan found;
        scan(w.view->contentItem(), found);
        QVERIFY2(found.notPlain.isEmpty(), qPrintable(found.notPlain.join(QStringLiteral("; "))));
        QVERIFY2(found.marked >= atLeast, qPrintable(QStringLiteral("%1 marked texts").arg(found.marked)));
        for (const auto &request : server.requests())
            QVERIFY2(QString::fromStdString(request.path) != kProbe, "the picture of a catalogue text was fetched");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(origin());

        // Every list, the rankings, the home rows and one title with its people.
        const QJsonObject list = serveMarked(kApi + "/videos", "?limit=24");
        const QJsonArray items = list.value("data").toObject().value("items").toArray();
        QVERIFY(!items.isEmpty());
        slug = items.first().toObject().value("slug").toString();
        serveMarked(kApi + "/videos/top-views");
        serveMarked(kApi + "/home-taxonomy-rows");
        const QJsonObject detail = serveMarked(kApi + "/videos/" + slug);
        serveMarked(kApi + "/videos/" + slug + "/related");
        const QJsonArray actors = detail.value("video").toObject().value("actors").toArray();
        QVERIFY(!actors.isEmpty());
        personSlug = actors.first().toObject().value("slug").toString();
        serveMarked(kApi + "/persons/" + personSlug);

        // An announcement whose title and message hold the same markup, and the
        // app's description that the settings screen shows.
        const QJsonObject patch{{"version_code", 1},
                                {"app_description", "Ứng dụng" + markup()},
                                {"announcement", QJsonObject{{"enabled", true},
                                                             {"title", "Thông báo" + markup()},
                                                             {"message", "Nội dung" + markup()}}}};
        QVERIFY(server.patchManifest(QJsonDocument(patch).toJson().toStdString()));

        // The manifest's dialogs show over the window, as in the program.
        QVERIFY(w.load(1300, 800));
        ServiceWiring::mountManifestDialogs(*w.view);
        QVERIFY(w.show());
    }
    void cleanupTestCase() { w.close(); }

    // The home screen with its slider, rows and ranking; then the announcement
    // that follows its first frame: its title is shown as written, its message
    // goes through the app's own rich text, which shows the tags as text.
    void homeAndAnnouncement()
    {
        QTRY_VERIFY_WITH_TIMEOUT(w.text(QStringLiteral("Thông báo") + markup()), 15000);
        verifyPlainTexts(1);
        QQuickItem *close = w.text(QStringLiteral("Đóng"));
        w.click(close);
        QTRY_VERIFY(!w.text(QStringLiteral("Thông báo") + markup()));
        verifyPlainTexts(3);
    }

    // The detail: title, original name, description, cast, servers and episodes.
    void detail()
    {
        Navigator::instance().pushRoute(ScreenTable::route("detail", {{"slug", slug}}));
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), QStringLiteral("videoDetailScreen"), 10000);
        w.waitIdle();
        const QString title = fetch(kApi + "/videos/" + slug).value("video").toObject().value("title").toString();
        QTRY_VERIFY_WITH_TIMEOUT(w.text(title), 10000);
        verifyPlainTexts(4);
        w.popToFirst();
    }

    // The person page: name and biography.
    void person()
    {
        Navigator::instance().pushRoute(ScreenTable::route("person", {{"personSlug", personSlug}}));
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), QStringLiteral("personScreen"), 10000);
        w.waitIdle();
        const QString bio = fetch(kApi + "/persons/" + personSlug).value("person").toObject().value("bio").toString();
        if (!bio.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(w.text(bio), 10000);
        verifyPlainTexts(2);
        w.popToFirst();
    }

    // The player: its title line (the title and the episode's name), the
    // server's name over the grid and the episode cells.
    void player()
    {
        VideoRepository repository;
        const VideoDetailResponse answer = QCoro::waitFor(repository.getVideoDetail(slug));
        QVERIFY(answer.video && !answer.serverEpisodes.isEmpty());
        const ServerEpisode &server = answer.serverEpisodes.first();
        QVERIFY(server.serverName.contains(kBold));
        Navigator::instance().pushRoute(playerRoute({*answer.video, server, 0}));
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), QStringLiteral("playerScreen"), 10000);
        w.waitIdle();
        QTRY_VERIFY_WITH_TIMEOUT(w.text(server.serverName + QStringLiteral(" - Chọn tập")), 10000);
        verifyPlainTexts(3);
        w.popToFirst();
    }

    // The short player: the title's name and its episode over the feed.
    void shortPlayer()
    {
        VideoRepository repository;
        const QList<VideoItem> titles = QCoro::waitFor(repository.getLatestVideos());
        int index = -1;
        for (int i = 0; i < titles.size() && index < 0; ++i)
            if (titles[i].slug == slug)
                index = i;
        QVERIFY(index >= 0);
        QVERIFY(titles[index].title.contains(kBold));
        Navigator::instance().pushRoute(shortPlayerRoute({titles, index, {}}));
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), QStringLiteral("shortPlayerScreen"), 10000);
        w.waitIdle();
        QTRY_VERIFY_WITH_TIMEOUT(w.text(titles[index].title), 15000);
        verifyPlainTexts(1);
        w.popToFirst();
    }

    // The players' track menus list the names a stream's master playlist gives:
    // the menu's labels are plain text.
    void trackMenuLabels()
    {
        QQmlComponent component(w.view->engine());
        component.setData("import Tavelo\nChoiceMenu {}", QUrl(QStringLiteral("qrc:/markup-track-menu.qml")));
        const QVariantList items{QVariantMap{{"label", markup()}, {"current", true}},
                                 QVariantMap{{"label", kBold}, {"current", false}}};
        std::unique_ptr<QObject> menu(component.createWithInitialProperties({{"items", items}}));
        QVERIFY2(menu, qPrintable(component.errorString()));
        menu->setProperty("parent", QVariant::fromValue(w.view->contentItem()));
        QMetaObject::invokeMethod(menu.get(), "open");
        QTRY_VERIFY(menu->property("opened").toBool());
        verifyPlainTexts(2);
        QMetaObject::invokeMethod(menu.get(), "close");
    }

    // The settings screen's description is the app's own rich text: built from
    // the manifest with every server character escaped, so its tags read as text.
    void settingsDescription()
    {
        w.pushScreen(QStringLiteral("settings"), QStringLiteral("settingsScreen"));
        QQuickItem *description = w.pageItem(QStringLiteral("appDescription"));
        QVERIFY(description);
        QTRY_VERIFY_WITH_TIMEOUT(description->isVisible(), 10000);
        const QString shown = description->property("text").toString();
        QVERIFY2(shown.contains(QStringLiteral("&lt;img")) && !shown.contains(QStringLiteral("<img")), qPrintable(shown));
        verifyPlainTexts(0);
        w.popToFirst();
    }
};

QTEST_MAIN(TestMarkupTexts)
#include "test_markup_texts.moc"
