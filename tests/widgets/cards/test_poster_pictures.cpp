// Every card shows its own title's poster: in a grid whose cells are reused
// while it scrolls, and while the window is resized with pictures still
// loading. What the window shows is compared with each title's poster fetched
// straight from the sample catalogue.
#include "../../app/qml_support.h"

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "data/dto/video_item.h"
#include "platform/images/network_image_cache.h"
#include "sample_server.h"
#include "startup/app_root.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "widgets/video_card_data.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroNetworkReply>


namespace {

// The middle of a poster, clear of the rounded corners and the badges, at a
// small fixed size: enough to tell one title's artwork from another's.
QImage signature(const QImage &picture)
{
    const QRect inner(int(picture.width() * 0.15), int(picture.height() * 0.25), int(picture.width() * 0.7),
                      int(picture.height() * 0.45));
    return picture.copy(inner).scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per channel, 0 … 255.
double distance(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (a.width() * a.height() * 3);
}

void collectCards(QQuickItem *item, QList<QQuickItem *> &cards)
{
    const QString name = item->objectName();
    if ((name == QLatin1String("testCard") || name == QLatin1String("galleryCard")) && item->isVisible()) {
        cards.append(item);
        return;
    }
    for (QQuickItem *child : item->childItems())
        collectCards(child, cards);
}

} // namespace

class TestPosterPictures : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    QTemporaryDir _folder{testTemplate("posters")};
    std::unique_ptr<NetworkImageCache> _cache;
    QVariantList _videos;
    QHash<QString, QImage> _expected; // poster address → signature of the served picture
    std::unique_ptr<QQuickView> _view;

    QQuickItem *root() const { return _view->rootObject(); }

    // Waits until every card inside the window shows a finished picture, then
    // compares each with its title's poster. Returns the mismatches as text.
    QStringList mismatches()
    {
        const QRectF window(0, 0, _view->width(), _view->height());
        const auto visibleCards = [&] {
            QList<QQuickItem *> cards, inside;
            collectCards(root(), cards);
            for (QQuickItem *card : cards) {
                auto *poster = card->property("poster").value<QQuickItem *>();
                const QRectF rect = poster->mapRectToScene(QRectF(0, 0, poster->width(), poster->height()));
                if (window.contains(rect) && rect.width() > 20)
                    inside.append(card);
            }
            return inside;
        };
        const auto allReady = [&] {
            const auto cards = visibleCards();
            if (cards.isEmpty())
                return false;
            for (QQuickItem *card : cards)
                if (card->property("poster").value<QQuickItem *>()->property("status").toInt() != 1)
                    return false;
            return true;
        };
        if (!QTest::qWaitFor(allReady, 15000))
            return {QStringLiteral("the pictures did not finish loading")};
        QTest::qWait(100); // the frame with the last picture
        const QImage shot = _view->grabWindow();
        const qreal ratio = shot.width() / qreal(_view->width());

        QStringList wrong;
        const auto cards = visibleCards();
        for (QQuickItem *card : cards) {
            const auto video = card->property("video").value<VideoCardData>();
            auto *poster = card->property("poster").value<QQuickItem *>();
            const QRectF rect = poster->mapRectToScene(QRectF(0, 0, poster->width(), poster->height()));
            const QRect pixels(int(rect.x() * ratio), int(rect.y() * ratio), int(rect.width() * ratio),
                               int(rect.height() * ratio));
            const QImage shown = signature(shot.copy(pixels));
            QString best;
            double bestDistance = 1e9;
            for (auto it = _expected.cbegin(); it != _expected.cend(); ++it) {
                const double d = distance(shown, it.value());
                if (d < bestDistance) {
                    bestDistance = d;
                    best = it.key();
                }
            }
            if (best != video.posterImageUrl || bestDistance > 20)
                wrong << QStringLiteral("%1: shows %2 (distance %3)").arg(video.title, best).arg(bestDistance, 0, 'f', 1);
        }
        if (cards.size() < 4)
            wrong << QStringLiteral("only %1 cards inside the window").arg(cards.size());
        return wrong;
    }

    void load(const QByteArray &qml, const QVariantMap &properties)
    {
        _view = std::make_unique<QQuickView>();
        _view->engine()->setNetworkAccessManagerFactory(_cache.get());
        AppRoot::prepareEngine(*_view->engine());
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        _view->setColor(QColor(AppTheme::kPageBackground));
        _view->resize(1300, 860);
        _view->setInitialProperties(properties);
        const QString file = _folder.filePath(QStringLiteral("Page.qml"));
        QFile page(file);
        QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(qml);
        page.close();
        _view->setSource(QUrl::fromLocalFile(file));
        QVERIFY2(_view->status() == QQuickView::Ready, qPrintable(_view->errors().value(0).toString()));
        _view->show();
        QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    }

    // Resizes the window through `widths`, a few frames apart, while pictures load.
    void resizeThrough(std::initializer_list<int> widths)
    {
        for (int width : widths) {
            _view->resize(width, 860);
            QTest::qWait(40);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_folder.isValid());
        QVERIFY(_server.start());
        AppConfig::setOrigin(QString::fromStdString(_server.origin()));
        AppTheme::loadFonts();

        const JsonBody body = QCoro::waitFor(SiteApiService::instance().getVideosRaw(60));
        QList<VideoItem> items;
        for (const JsonValue &element : body.root().object("data").array("items").elements())
            items.append(VideoItem::fromJson(element));
        _videos = VideoCardData::listFrom(items);
        QVERIFY(_videos.size() >= 40);

        // The served posters, fetched one by one outside the picture pipeline.
        QNetworkAccessManager plain;
        for (const QVariant &entry : std::as_const(_videos)) {
            const QString url = entry.value<VideoCardData>().posterImageUrl;
            QVERIFY(!url.isEmpty());
            std::unique_ptr<QNetworkReply> reply(plain.get(QNetworkRequest(QUrl(url))));
            QCoro::waitFor(qCoro(reply.get()).waitForFinished());
            QImage picture;
            QVERIFY2(picture.loadFromData(reply->readAll()), qPrintable(url));
            _expected.insert(url, signature(picture));
        }
        QCOMPARE(_expected.size(), _videos.size()); // every title has a poster of its own
    }

    void init()
    {
        // Every test starts with an empty disk cache and pictures that arrive late,
        // so that resizes and scrolls happen while loads are in flight.
        _cache = std::make_unique<NetworkImageCache>(_folder.filePath(QStringLiteral("cache-%1").arg(QTest::currentTestFunction())));
        _server.clearFaults();
        _server.addFault({.pathPattern = "/images/posters/", .delayMs = 60});
    }

    void cleanup()
    {
        _view.reset();
        _server.clearFaults();
    }

    void reusedGridCellsWhileResizingAndScrolling()
    {
        load(R"(
import QtQuick
import Tavelo
GridView {
    id: grid
    property var videos: []
    readonly property int cols: CardRules.gridColumns(width)
    model: videos
    reuseItems: true
    cacheBuffer: 0
    cellWidth: Math.floor(width / cols)
    cellHeight: cellWidth * 1.5 + 60
    delegate: VideoCard {
        objectName: "testCard"
        required property var modelData
        video: modelData
        width: grid.cellWidth - 10
    }
}
)", {{"videos", _videos}});
        QStringList wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));

        resizeThrough({500, 900, 1300, 700, 1100, 1300});
        wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable("after resizing:\n" + wrong.join('\n')));

        // Scroll down page by page without waiting for the pictures, then look.
        for (int step = 1; step <= 6; ++step) {
            root()->setProperty("contentY", step * 700);
            QTest::qWait(30);
        }
        wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable("after scrolling down:\n" + wrong.join('\n')));

        resizeThrough({600, 1250});
        root()->setProperty("contentY", 300);
        wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable("after scrolling back:\n" + wrong.join('\n')));
    }

    void networkImagesWhileResizingAndScrolling()
    {
        // Screens draw their other web pictures (backdrops, the ranking, the
        // players' posters) with NetworkImage, through the same provider.
        load(R"(
import QtQuick
import Tavelo
GridView {
    id: grid
    property var videos: []
    readonly property int cols: CardRules.gridColumns(width)
    model: videos
    reuseItems: true
    cacheBuffer: 0
    cellWidth: Math.floor(width / cols)
    cellHeight: cellWidth * 1.5 + 10
    delegate: Item {
        objectName: "testCard"
        required property var modelData
        readonly property var video: modelData
        property alias poster: picture
        width: grid.cellWidth - 10
        height: width * 1.5
        NetworkImage {
            id: picture
            anchors.fill: parent
            url: modelData.posterImageUrl
            sourceSize.height: 400
            fillMode: Image.PreserveAspectCrop
        }
    }
}
)", {{"videos", _videos}});
        QStringList wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        resizeThrough({500, 900, 1300, 700, 1100, 1300});
        for (int step = 1; step <= 6; ++step) {
            root()->setProperty("contentY", step * 700);
            QTest::qWait(30);
        }
        wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable("after resizing and scrolling:\n" + wrong.join('\n')));
    }

    void galleryOpenedNarrowThenWidened()
    {
        // The cards gallery rebuilds its grid when the column count changes.
        load(R"(
import QtQuick
import Tavelo
CardGallery {}
)", {{"videos", _videos.mid(0, 24)}});
        _view->resize(500, 860);
        QTest::qWait(30);
        resizeThrough({1300});
        const QStringList wrong = mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

QTEST_MAIN(TestPosterPictures)
#include "test_poster_pictures.moc"
