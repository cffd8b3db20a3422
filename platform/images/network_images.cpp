#include "network_images.h"

#include "platform/images/network_image_cache.h"
#include "platform/images/network_image_provider.h"

#include <QQmlEngine>

NetworkImages *NetworkImages::create(QQmlEngine *engine, QJSEngine *)
{
    const QString id = QString::fromLatin1(NetworkImageProvider::kProviderId);
    if (!engine->imageProvider(id)) {
        // The engine's own cache when a test gave it one, else the process's.
        auto *disk = dynamic_cast<NetworkImageCache *>(engine->networkAccessManagerFactory());
        engine->addImageProvider(id, new NetworkImageProvider(disk ? *disk : NetworkImageCache::instance(),
                                                              DecodedImageCache::instance()));
    }
    return new NetworkImages();
}

QUrl NetworkImages::address(const QUrl &url) const
{
    return NetworkImageProvider::addressOf(url);
}
