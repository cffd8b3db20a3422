/*
 * Serves a growing list of VideoItem as a flat model. data() looks the row up through at() and
 * builds a new card value for each VideoRole request, while append() and clear() change the list
 * between the model's begin and end calls and then emit countChanged.
 */
#include "widgets/video_page_list.h"

#include "widgets/video_card_data.h"

VideoPageList::VideoPageList(QObject *parent)
    : QAbstractListModel(parent)
{
}

int VideoPageList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_items.size());
}

QVariant VideoPageList::data(const QModelIndex &index, int role) const
{
    const VideoItem *item = index.isValid() ? at(index.row()) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case VideoRole:
        return QVariant::fromValue(VideoCardData::fromVideoItem(*item));
    case SlugRole:
        return item->slug;
    case WideImageRole:
        // The wide card's picture: the thumbnail, else the poster.
        return item->thumbImageUrl();
    default:
        return {};
    }
}

QHash<int, QByteArray> VideoPageList::roleNames() const
{
    return {{VideoRole, "video"}, {SlugRole, "slug"}, {WideImageRole, "wideImageUrl"}};
}

const VideoItem *VideoPageList::at(int index) const
{
    // The pointer refers into _items, so do not keep it across append() or clear().
    return index >= 0 && index < _items.size() ? &_items[index] : nullptr;
}

void VideoPageList::append(const QList<VideoItem> &items)
{
    if (items.isEmpty())
        return;
    // The last row is inclusive: 20 held and 10 added announces rows 20 to 29. An empty page would
    // give a reversed range, hence the early return.
    beginInsertRows({}, int(_items.size()), int(_items.size() + items.size() - 1));
    _items.append(items);
    endInsertRows();
    emit countChanged();
}

void VideoPageList::clear()
{
    if (_items.isEmpty())
        return;
    beginResetModel();
    _items.clear();
    endResetModel();
    emit countChanged();
}
