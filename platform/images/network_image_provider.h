#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QUrl>

#include <memory>

class NetworkImageCache;
class QNetworkAccessManager;

// Decoded pictures kept in memory, shared by every engine and bounded by
// their size in bytes. Safe to use from any thread.
class DecodedImageCache
{
public:
    // Enough for the pictures of a few screens of cards: long lists scroll
    // past thousands, and the cards on screen keep their own copy anyway.
    static constexpr qint64 kMaximumBytes = 48LL * 1024 * 1024;

    static DecodedImageCache &instance();
    explicit DecodedImageCache(qint64 maximumBytes = kMaximumBytes);

    bool find(const QString &key, QImage *image) const;
    void insert(const QString &key, const QImage &image);
    // Drops every picture: the next request for any of them decodes anew.
    // Pictures already shown keep their own copy until their item goes.
    void clear();

    int count() const;
    qint64 bytes() const;

private:
    mutable QMutex _mutex;
    QCache<QString, QImage> _images; // cost: bytes
};

// Network pictures for QML, addressed as "image://net/<address>" (see
// addressOf). Each request is fetched through the network image cache (disk
// cache, request header) by its own reply on the GUI thread, decoded on a
// worker thread at the requested size, and kept in the decoded image cache.
// Requests for the same picture and size share one fetch.
//
// The toolkit's own loader answers each reply by its connection order when
// several are pipelined on one connection; after a cancelled load it could
// hand one title's picture to another item. Here a picture is only ever
// matched to the request that fetched it.
class NetworkImageProvider : public QQuickAsyncImageProvider
{
    Q_OBJECT

public:
    static constexpr const char *kProviderId = "net";

    NetworkImageProvider(NetworkImageCache &disk, DecodedImageCache &memory);
    ~NetworkImageProvider() override;

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The provider address of an http(s) picture; any other address unchanged.
    static QUrl addressOf(const QUrl &url);
    // The picture address inside a provider id.
    static QUrl urlOf(const QString &id);

    struct Job;
    struct Fetch;

private:
    void _start(const std::shared_ptr<Job> &job);
    void _cancel(const std::shared_ptr<Job> &job);

    NetworkImageCache &_disk;
    DecodedImageCache &_memory;
    QNetworkAccessManager *_network = nullptr; // GUI thread, created on first use
    QHash<QString, std::shared_ptr<Fetch>> _fetches; // GUI thread: in flight, by cache key
};
