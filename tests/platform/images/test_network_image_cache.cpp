// The network image cache behind QML `Image`: the request header, answers
// from the disk cache in a fresh engine, emptying it, and broken addresses;
// the network picture provider over it with its decoded pictures in memory.
#include "test_temp.h"
#include "platform/images/network_image_cache.h"
#include "platform/images/network_image_provider.h"
#include "sample_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointer>
#include <QQuickView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

int fileCount(const QString &folder)
{
    int count = 0;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext(); files.next())
        ++count;
    return count;
}

} // namespace

class TestNetworkImageCache : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QTemporaryDir folder{testTemplate("images")};
    QString page;

    enum Status { Null, Ready, Loading, Error }; // Image.status

    QString address(const std::string &path) const { return QString::fromStdString(server.origin() + path); }

    // Loads `url` in a QML Image of a fresh view and engine using `cache`; the final status.
    // The Image keeps nothing in the process's in-memory picture cache, so each
    // load reaches the network access manager.
    int load(NetworkImageCache &cache, const QString &url, DecodedImageCache *memory = nullptr, QSize *size = nullptr)
    {
        QQuickView view;
        view.engine()->setNetworkAccessManagerFactory(&cache);
        QString address = url;
        if (memory) {
            view.engine()->addImageProvider(NetworkImageProvider::kProviderId, new NetworkImageProvider(cache, *memory));
            address = NetworkImageProvider::addressOf(QUrl(url)).toString();
        }
        view.setInitialProperties({{"address", address}, {"decodeHeight", size ? size->height() : 0}});
        view.setSource(QUrl::fromLocalFile(page));
        if (view.status() != QQuickView::Ready)
            return -1;
        QQuickItem *image = view.rootObject();
        const auto status = [image] { return image->property("status").toInt(); };
        if (!QTest::qWaitFor([&] { return status() == Ready || status() == Error; }, 10000))
            return Loading;
        if (size)
            *size = QSize(image->implicitWidth(), image->implicitHeight());
        return status();
    }

    int requestsFor(const std::string &path, bool *withAgent = nullptr) const
    {
        int count = 0;
        bool agent = true;
        for (const auto &request : server.requests()) {
            if (request.path != path)
                continue;
            ++count;
            agent = agent && request.header("User-Agent") == "Mozilla/5.0";
        }
        if (withAgent)
            *withAgent = agent;
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QVERIFY(server.start());
        page = folder.filePath("Picture.qml");
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nImage { property string address; property int decodeHeight; source: address;"
                   " sourceSize.height: decodeHeight; cache: false; asynchronous: true }\n");
    }

    void servesFromDiskUntilCleared()
    {
        NetworkImageCache cache(folder.filePath("cache/images"));
        const std::string path = "/images/ads/poster-1.jpg";
        server.clearRequests();

        QCOMPARE(load(cache, address(path)), int(Ready));
        bool withAgent = false;
        QCOMPARE(requestsFor(path, &withAgent), 1);
        QVERIFY(withAgent);
        QVERIFY(fileCount(cache.directory()) > 0);

        // A fresh engine finds the picture on disk.
        QCOMPARE(load(cache, address(path)), int(Ready));
        QCOMPARE(requestsFor(path), 1);

        QString error;
        QVERIFY2(cache.clear(&error), qPrintable(error));
        QCOMPARE(fileCount(cache.directory()), 0);
        QVERIFY(QDir(cache.directory()).exists()); // managers in use keep writing into it
        QCOMPARE(load(cache, address(path)), int(Ready));
        QCOMPARE(requestsFor(path, &withAgent), 2);
        QVERIFY(withAgent);
        QVERIFY(fileCount(cache.directory()) > 0);
    }

    void brokenAddressesEndInError_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("404") << address("/images/posters/missing.jpg");
        QTest::newRow("not an image") << address("/api/sites/phim/videos");
        QTest::newRow("connection refused") << QStringLiteral("http://127.0.0.1:9/poster.jpg");
    }
    void brokenAddressesEndInError()
    {
        QFETCH(QString, url);
        NetworkImageCache cache(folder.filePath("cache/broken"));
        QCOMPARE(load(cache, url), int(Error));
        // A failure is not kept: the next load asks the server again.
        if (url.startsWith(QString::fromStdString(server.origin()))) {
            const std::string path = QUrl(url).path().toStdString();
            server.clearRequests();
            QCOMPARE(load(cache, url), int(Error));
            QCOMPARE(requestsFor(path), 1);
        }
    }

    void providerKeepsDecodedPicturesUntilCleared()
    {
        NetworkImageCache cache(folder.filePath("cache/provider"));
        DecodedImageCache memory;
        const std::string path = "/images/posters/anh-trang-da-mat.jpg";
        server.clearRequests();

        QSize size(0, 120); // decoded at the requested height, the width in proportion
        QCOMPARE(load(cache, address(path), &memory, &size), int(Ready));
        QCOMPARE(size, QSize(80, 120));
        bool withAgent = false;
        QCOMPARE(requestsFor(path, &withAgent), 1);
        QVERIFY(withAgent);
        QCOMPARE(memory.count(), 1);

        // A fresh engine gets the decoded picture from memory: no request, not even to the disk cache.
        QVERIFY(cache.clear());
        QCOMPARE(load(cache, address(path), &memory, &size), int(Ready));
        QCOMPARE(requestsFor(path), 1);

        memory.clear();
        QCOMPARE(memory.count(), 0);
        QCOMPARE(memory.bytes(), 0);
        QCOMPARE(load(cache, address(path), &memory, &size), int(Ready));
        QCOMPARE(requestsFor(path), 2);
    }

    void providerLetsAFetchInFlightGoWithItsEngine()
    {
        // A picture still arriving when its engine goes (before the item showing
        // it): the engine's loader cancels the response and the provider ends its
        // fetch, and nothing of either is left behind, which the sanitizer build's
        // leak check at exit would report.
        NetworkImageCache cache(folder.filePath("cache/in-flight"));
        DecodedImageCache memory;
        const std::string path = "/images/posters/anh-trang-da-mat.jpg";
        const int slow = server.addFault({.pathPattern = path, .throttleBytesPerSecond = 500});
        const auto fast = qScopeGuard([&] { server.removeFault(slow); });
        server.clearRequests();
        QPointer<NetworkImageProvider> provider = new NetworkImageProvider(cache, memory);
        auto engine = std::make_unique<QQmlEngine>();
        engine->addImageProvider(NetworkImageProvider::kProviderId, provider);
        auto component = std::make_unique<QQmlComponent>(engine.get(), QUrl::fromLocalFile(page));
        std::unique_ptr<QObject> image(component->createWithInitialProperties(
            {{"address", NetworkImageProvider::addressOf(QUrl(address(path))).toString()}, {"decodeHeight", 0}}));
        QVERIFY(image);
        QTRY_COMPARE(requestsFor(path), 1);
        QTest::qWait(300); // the answer has begun to arrive
        QCOMPARE(image->property("status").toInt(), int(Loading));
        component.reset();
        engine.reset();
        QTRY_VERIFY(!provider);
        image.reset();
        QCOMPARE(memory.count(), 0);
    }

    void providerReportsBrokenAddresses_data() { brokenAddressesEndInError_data(); }
    void providerReportsBrokenAddresses()
    {
        QFETCH(QString, url);
        NetworkImageCache cache(folder.filePath("cache/provider-broken"));
        DecodedImageCache memory;
        QCOMPARE(load(cache, url, &memory), int(Error));
        QCOMPARE(memory.count(), 0);
    }

    void providerAddresses()
    {
        const QUrl picture(QStringLiteral("http://127.0.0.1:8/ảnh/a b.jpg?x=1&y=%2F#f"));
        const QUrl address = NetworkImageProvider::addressOf(picture);
        QCOMPARE(address.scheme(), QStringLiteral("image"));
        QCOMPARE(address.host(), QStringLiteral("net"));
        QCOMPARE(NetworkImageProvider::urlOf(address.path().mid(1)), picture);
        // Only web pictures go through the provider.
        for (const char *other : {"qrc:/assets/images/app_logo.png", "file:///tmp/a.png", ""})
            QCOMPARE(NetworkImageProvider::addressOf(QUrl(QString::fromLatin1(other))), QUrl(QString::fromLatin1(other)));
    }
};

QTEST_MAIN(TestNetworkImageCache)
#include "test_network_image_cache.moc"
