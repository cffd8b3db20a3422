#include "platform/images/image_caches.h"

#include "platform/images/network_image_cache.h"
#include "platform/images/network_image_provider.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <stdexcept>

namespace ImageCaches {

void clearAll()
{
    DecodedImageCache::instance().clear();
    // The toolkit keeps the pictures of plain `Image` items that are no longer
    // shown; releaseResources() is its public way to drop them.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            quick->releaseResources();
    QString error;
    if (!NetworkImageCache::instance().clear(&error))
        throw std::runtime_error(("cannot remove cached pictures: " + error).toStdString());
}

} // namespace ImageCaches
