#include "platform/images/network_image_cache.h"

#include "platform/locations.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>

namespace {

// Adds the image request rules to every request of the manager.
class ImageNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *outgoingData) override
    {
        QNetworkRequest request(original);
        request.setRawHeader("User-Agent", "Mozilla/5.0");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        // Qt Quick's picture loader asks for HTTP pipelining. When an item goes
        // while its request waits in a pipeline (a resize, a reused grid cell),
        // Qt 6.4 can pair the answers that follow with the wrong requests, and
        // cards show another title's poster. One request per connection at a
        // time keeps every answer with its request.
        request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }
};

// Keeps pictures only: a page or error text answered with status 200 would
// otherwise stand in for the picture until the cache is emptied. A picture
// whose server gave no lifetime stays fresh for a while, so that it is drawn
// from disk without asking the server again (expired ones are fetched anew).
class ImageDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        if (!isPicture(metaData))
            return nullptr;
        if (metaData.expirationDate().isValid())
            return QNetworkDiskCache::prepare(metaData);
        QNetworkCacheMetaData kept(metaData);
        kept.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(NetworkImageCache::kDefaultLifetimeSeconds));
        return QNetworkDiskCache::prepare(kept);
    }

private:
    static bool isPicture(const QNetworkCacheMetaData &metaData)
    {
        for (const auto &[name, value] : metaData.rawHeaders())
            if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                return value.trimmed().toLower().startsWith("image/");
        return false;
    }
};

} // namespace

NetworkImageCache &NetworkImageCache::instance()
{
    // Lives until the process ends: engines keep using it until they are gone.
    static NetworkImageCache *cache = new NetworkImageCache(QDir(Locations::cacheDir()).filePath(QStringLiteral("images")));
    return *cache;
}

NetworkImageCache::NetworkImageCache(QString directory, qint64 maximumBytes)
    : _directory(std::move(directory))
    , _maximumBytes(maximumBytes)
{
}

QNetworkAccessManager *NetworkImageCache::create(QObject *parent)
{
    auto *manager = new ImageNetworkAccessManager(parent);
    auto *disk = new ImageDiskCache(manager);
    disk->setCacheDirectory(_directory);
    disk->setMaximumCacheSize(_maximumBytes);
    manager->setCache(disk);
    return manager;
}

bool NetworkImageCache::clear(QString *error) const
{
    QStringList remaining;
    QDirIterator files(_directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.remove())
            remaining << path + QStringLiteral(": ") + file.errorString();
    }
    if (error)
        *error = remaining.join(QLatin1Char('\n'));
    return remaining.isEmpty();
}
