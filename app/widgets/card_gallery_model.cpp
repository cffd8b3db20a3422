/*
 * Fetches a batch of titles in a coroutine and publishes it as card data. State is announced twice
 * per load, once when loading begins and once with the result, after which loaded() follows.
 * Overlapping loads are allowed; the latest one wins.
 */
#include "widgets/card_gallery_model.h"

#include "core/console.h"
#include "data/api/site_api_service.h"
#include "data/dto/video_item.h"
#include "widgets/video_card_data.h"

#include <QPointer>

CardGalleryModel::CardGalleryModel(QObject *parent)
    : QObject(parent)
{
}

void CardGalleryModel::reload()
{
    load();
}

QCoro::Task<void> CardGalleryModel::load()
{
    QPointer<CardGalleryModel> self(this);
    const int generation = ++_generation;
    _loading = true;
    _errorText.clear();
    emit changed();
    QVariantList videos;
    QString error;
    try {
        const JsonBody body = co_await SiteApiService::instance().getVideosRaw(kLimit);
        QList<VideoItem> items;
        const JsonValue list = body.root().object("data").array("items");
        if (!list.isMissing())
            for (const JsonValue &element : list.elements())
                items.append(VideoItem::fromJson(element));
        videos = VideoCardData::listFrom(items);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // The pointer is tested first because _generation is read through this object. A newer load()
    // has raised the counter, so an older answer is dropped.
    if (!self || generation != _generation)
        co_return;
    _loading = false;
    // After a failure this list is empty, so titles from an earlier load are cleared.
    _videos = videos;
    _errorText = error.isEmpty() ? QString() : QStringLiteral("Không tải được danh sách phim.");
    if (!error.isEmpty())
        Console::line(QStringLiteral("[CardGallery] load failed: ") + error);
    emit changed();
    emit loaded();
}
