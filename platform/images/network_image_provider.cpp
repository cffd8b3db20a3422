#include "platform/images/network_image_provider.h"

#include "platform/images/network_image_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickTextureFactory>
#include <QThread>
#include <QThreadPool>

// One request of the engine. The response object belongs to the engine's
// loader thread and may be deleted there at any time after finished(); the
// job outlives it and is what the fetch and the decoder talk to.
class NetworkImageResponse;

struct NetworkImageProvider::Job
{
    QString key;
    QUrl url;
    QSize requestedSize;

    QMutex mutex;
    NetworkImageResponse *response = nullptr; // null once the response is gone
    bool done = false;                   // finished() has been emitted
    bool cancelled = false;
};

// A fetch in flight for one picture and size, shared by every job asking for it.
struct NetworkImageProvider::Fetch
{
    QPointer<QNetworkReply> reply;
    QList<std::shared_ptr<Job>> jobs;
};

namespace {

QString cacheKey(const QUrl &url, const QSize &requestedSize)
{
    return url.toString(QUrl::FullyEncoded) + QStringLiteral("@%1x%2").arg(requestedSize.width()).arg(requestedSize.height());
}

// The size a picture of `size` is decoded at for a request of `requested`: one
// given side scales the other; never larger than the picture.
QSize decodeSize(const QSize &size, const QSize &requested)
{
    if (!size.isValid() || (requested.width() <= 0 && requested.height() <= 0))
        return size;
    QSize target = size;
    if (requested.width() > 0 && requested.height() > 0)
        target = size.scaled(requested, Qt::KeepAspectRatioByExpanding);
    else if (requested.width() > 0)
        target = QSize(requested.width(), qMax(1, int(qint64(size.height()) * requested.width() / size.width())));
    else
        target = QSize(qMax(1, int(qint64(size.width()) * requested.height() / size.height())), requested.height());
    return target.width() < size.width() ? target : size;
}

QImage decode(const QByteArray &bytes, const QSize &requested, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize target = decodeSize(reader.size(), requested);
    if (target.isValid() && target != reader.size())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        *error = QStringLiteral("cannot decode the picture: ") + reader.errorString();
    return image;
}

} // namespace

namespace {

// Ends a job once: the engine hears of it through its response, if it still has one.
void finish(const std::shared_ptr<NetworkImageProvider::Job> &job, const QImage &image, const QString &error);

} // namespace

class NetworkImageResponse : public QQuickImageResponse
{
public:
    using Job = NetworkImageProvider::Job;

    NetworkImageResponse(std::shared_ptr<Job> job, std::function<void(const std::shared_ptr<Job> &)> onCancel)
        : _job(std::move(job)), _onCancel(std::move(onCancel))
    {
        _job->response = this;
        // The loader deletes a response once it hears finished(). When the engine
        // goes, the loader cancels the responses in flight and ends its thread's
        // loop before a cancelled response's queued finish is delivered: such a
        // response, its job and the engine's hold on this provider would stay
        // until the process ends. A response still there when its thread ends
        // goes with the thread.
        if (QThread *loader = QThread::currentThread(); loader != QCoreApplication::instance()->thread())
            connect(loader, &QThread::finished, this, [this] { delete this; }, Qt::DirectConnection);
    }
    ~NetworkImageResponse() override
    {
        QMutexLocker lock(&_job->mutex);
        _job->response = nullptr;
    }

    QQuickTextureFactory *textureFactory() const override
    {
        QMutexLocker lock(&_job->mutex);
        return _image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(_image);
    }
    QString errorString() const override
    {
        QMutexLocker lock(&_job->mutex);
        return _error;
    }
    // A cancelled response still has to finish so that the engine lets it go;
    // it does so from the event loop, not inside the engine's call.
    void cancel() override
    {
        {
            QMutexLocker lock(&_job->mutex);
            _job->cancelled = true;
        }
        _onCancel(_job);
        QMetaObject::invokeMethod(this, [job = _job] { finish(job, {}, QStringLiteral("cancelled")); }, Qt::QueuedConnection);
    }

    // Called with the job's mutex held.
    void complete(const QImage &image, const QString &error)
    {
        _image = image;
        _error = error;
        emit finished();
    }

private:
    std::shared_ptr<Job> _job;
    std::function<void(const std::shared_ptr<Job> &)> _onCancel;
    QImage _image;
    QString _error;
};

namespace {

void finish(const std::shared_ptr<NetworkImageProvider::Job> &job, const QImage &image, const QString &error)
{
    QMutexLocker lock(&job->mutex);
    if (job->done)
        return;
    job->done = true;
    if (job->response)
        job->response->complete(image, error);
}

} // namespace

DecodedImageCache &DecodedImageCache::instance()
{
    static DecodedImageCache *cache = new DecodedImageCache(); // lives until the process ends
    return *cache;
}

DecodedImageCache::DecodedImageCache(qint64 maximumBytes)
{
    _images.setMaxCost(maximumBytes);
}

bool DecodedImageCache::find(const QString &key, QImage *image) const
{
    QMutexLocker lock(&_mutex);
    const QImage *found = _images.object(key);
    if (!found)
        return false;
    *image = *found;
    return true;
}

void DecodedImageCache::insert(const QString &key, const QImage &image)
{
    QMutexLocker lock(&_mutex);
    _images.insert(key, new QImage(image), qMax<qint64>(1, image.sizeInBytes()));
}

void DecodedImageCache::clear()
{
    QMutexLocker lock(&_mutex);
    _images.clear();
}

int DecodedImageCache::count() const
{
    QMutexLocker lock(&_mutex);
    return int(_images.count());
}

qint64 DecodedImageCache::bytes() const
{
    QMutexLocker lock(&_mutex);
    return _images.totalCost();
}

NetworkImageProvider::NetworkImageProvider(NetworkImageCache &disk, DecodedImageCache &memory)
    : _disk(disk)
    , _memory(memory)
{
}

NetworkImageProvider::~NetworkImageProvider()
{
    const auto fetches = std::exchange(_fetches, {});
    for (const auto &fetch : fetches) {
        for (const auto &job : fetch->jobs)
            finish(job, {}, QStringLiteral("closed"));
        if (fetch->reply)
            fetch->reply->abort();
    }
}

QUrl NetworkImageProvider::addressOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return url;
    // Hex of the address: nothing in it can be read as part of the provider address.
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(kProviderId),
                                                     QString::fromLatin1(url.toEncoded().toHex())));
}

QUrl NetworkImageProvider::urlOf(const QString &id)
{
    return QUrl::fromEncoded(QByteArray::fromHex(id.toLatin1()));
}

// Loader thread.
QQuickImageResponse *NetworkImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto job = std::make_shared<Job>();
    job->url = urlOf(id);
    job->requestedSize = requestedSize;
    job->key = cacheKey(job->url, requestedSize);
    // The provider outlives every response it made (the engine holds it for them).
    auto *response = new NetworkImageResponse(job, [this](const std::shared_ptr<Job> &cancelled) {
        QMetaObject::invokeMethod(this, [this, cancelled] { _cancel(cancelled); }, Qt::QueuedConnection);
    });

    QImage cached;
    if (!job->url.isValid() || job->url.scheme().isEmpty())
        finish(job, {}, QStringLiteral("not a picture address: ") + id);
    else if (_memory.find(job->key, &cached))
        finish(job, cached, {});
    else
        QMetaObject::invokeMethod(this, [this, job] { _start(job); }, Qt::QueuedConnection);
    return response;
}

// GUI thread.
void NetworkImageProvider::_start(const std::shared_ptr<Job> &job)
{
    {
        QMutexLocker lock(&job->mutex);
        if (job->done)
            return;
    }
    QImage cached;
    if (_memory.find(job->key, &cached)) { // decoded while this request waited
        finish(job, cached, {});
        return;
    }
    if (const auto existing = _fetches.value(job->key)) {
        existing->jobs.append(job);
        return;
    }
    if (!_network)
        _network = _disk.create(this);

    auto fetch = std::make_shared<Fetch>();
    fetch->jobs.append(job);
    _fetches.insert(job->key, fetch);
    QNetworkReply *reply = _network->get(QNetworkRequest(job->url));
    fetch->reply = reply;
    const QString key = job->key;
    const QSize requested = job->requestedSize;
    connect(reply, &QNetworkReply::finished, this, [this, reply, fetch, key, requested] {
        reply->deleteLater();
        if (_fetches.value(key) == fetch)
            _fetches.remove(key);
        const QList<std::shared_ptr<Job>> jobs = fetch->jobs;
        if (reply->error() != QNetworkReply::NoError) {
            for (const auto &job : jobs)
                finish(job, {}, reply->errorString());
            return;
        }
        const QByteArray bytes = reply->readAll();
        DecodedImageCache *memory = &_memory;
        QThreadPool::globalInstance()->start([bytes, requested, key, jobs, memory] {
            QString error;
            const QImage image = decode(bytes, requested, &error);
            if (!image.isNull())
                memory->insert(key, image);
            for (const auto &job : jobs)
                finish(job, image, error);
        });
    });
}

// GUI thread: the fetch stops once no job is waiting for it.
void NetworkImageProvider::_cancel(const std::shared_ptr<Job> &job)
{
    const auto fetch = _fetches.value(job->key);
    if (!fetch)
        return;
    fetch->jobs.removeAll(job);
    if (fetch->jobs.isEmpty()) {
        _fetches.remove(job->key);
        if (fetch->reply)
            fetch->reply->abort();
    }
}
