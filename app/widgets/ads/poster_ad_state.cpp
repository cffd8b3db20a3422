/*
 * Runs two independent tracks from start(): a tick that counts down to the moment the user may
 * close, and an image request. Success and failure alike end in imageChanged with loading cleared,
 * even when a bad address is caught before a request is made. A failure does not close the poster
 * by itself: failureShown() must be called, and it arms the single-shot timer that emits close().
 */
#include "poster_ad_state.h"

#include "core/console.h"
#include "platform/images/network_image_cache.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

PosterAdState::PosterAdState(QObject *parent) : QObject(parent)
{
    _ticker.setInterval(kTickMs);
    connect(&_ticker, &QTimer::timeout, this, &PosterAdState::tick);
    _failedClose.setSingleShot(true);
    _failedClose.setInterval(kFailedCloseDelayMs);
    connect(&_failedClose, &QTimer::timeout, this, &PosterAdState::failedCloseDelayPassed);
}

PosterAdState::~PosterAdState()
{
    _ticker.stop();
    if (_reply) {
        // Closed while loading: not a failure, and nothing to report to a view that is going.
        disconnect(_reply, nullptr, this, nullptr);
        // abort() emits finished(), so the disconnect has to come first, or the handler in start()
        // would run _fail() on an object being destroyed.
        _reply->abort();
    }
}

void PosterAdState::setImageUrl(const QString &url)
{
    if (url == _imageUrl)
        return;
    _imageUrl = url;
    emit imageChanged();
}

void PosterAdState::start()
{
    if (_ticker.isActive() || _reply)
        return;
    _ticker.start();
    const QUrl url(_imageUrl);
    if (_imageUrl.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        _fail(_imageUrl.isEmpty() ? QStringLiteral("empty image address") : QStringLiteral("invalid image address"));
        return;
    }
    if (!_network)
        _network = NetworkImageCache::instance().create(this);
    _reply = _network->get(QNetworkRequest(url));
    connect(_reply, &QNetworkReply::finished, this, [this, reply = _reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            _fail(reply->errorString());
            return;
        }
        QImage image;
        if (!image.loadFromData(reply->readAll())) {
            _fail(QStringLiteral("not an image"));
            return;
        }
        _image = image;
        _loading = false;
        emit imageChanged();
    });
}

void PosterAdState::_fail(const QString &error)
{
    Console::line(QStringLiteral("[PosterAd] load failed: ") + _imageUrl + QStringLiteral(" error=") + error);
    _loading = false;
    _failed = true;
    emit imageChanged();
}

void PosterAdState::failureShown()
{
    // Repeated calls while the delay runs do not restart it, so redraws cannot put off the close.
    if (_failed && !_failedClose.isActive())
        _failedClose.start();
}

void PosterAdState::tick()
{
    // With a start of 5, four ticks give 4, 3, 2 and 1; the fifth stops the ticker and sets 0,
    // which is what canClose() tests.
    if (_countdown > 1) {
        --_countdown;
    } else {
        _ticker.stop();
        _countdown = 0;
    }
    emit countdownChanged();
}

void PosterAdState::pressClose()
{
    if (canClose())
        emit close();
}
