/*
 * Presents the feed's titles as a flat list for the view. The model stores the titles and the
 * current row, while playback state is fetched through the `_stateOf` callback at each read. A
 * playback change therefore has to be announced with `titleChanged`, or the view keeps showing old
 * values.
 */
#include "short_feed_model.h"

#include "platform/video/abstract_video_controller.h"

ShortFeedModel::ShortFeedModel(PageStateOf stateOf, QObject *parent) : QAbstractListModel(parent), _stateOf(std::move(stateOf))
{
}

int ShortFeedModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant ShortFeedModel::data(const QModelIndex &index, int role) const
{
    const VideoItem *item = at(index.row());
    if (!item)
        return {};
    // Roles answered from the title alone return here, without calling `_stateOf`.
    switch (role) {
    case SlugRole:
        return item->slug;
    case PosterRole:
        return item->posterImageUrl();
    case CurrentRole:
        return index.row() == _current;
    default:
        break;
    }
    const PageState state = _stateOf(item->slug, index.row() == _current);
    switch (role) {
    case ControllerRole:
        return QVariant::fromValue<QObject *>(state.controller);
    case ShowVideoRole:
        return state.showVideo;
    case ErrorRole:
        return state.error;
    case LoadedRole:
        return state.loaded;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShortFeedModel::roleNames() const
{
    return {{SlugRole, "slug"},       {PosterRole, "poster"},       {ControllerRole, "controller"},
            {CurrentRole, "current"}, {ShowVideoRole, "showVideo"}, {ErrorRole, "error"},
            {LoadedRole, "loaded"}};
}

// Gives the first match, or -1, which `_redraw` ignores.
int ShortFeedModel::indexOf(const QString &slug) const
{
    for (int i = 0; i < _items.size(); ++i)
        if (_items[i].slug == slug)
            return i;
    return -1;
}

void ShortFeedModel::reset(const QList<VideoItem> &items)
{
    beginResetModel();
    _items = items;
    endResetModel();
    emit countChanged();
}

void ShortFeedModel::append(const QList<VideoItem> &items)
{
    if (items.isEmpty())
        return;
    // The last row is inclusive: adding 2 titles to 3 announces rows 3 to 4. An empty list would
    // make an invalid range, hence the return above.
    beginInsertRows({}, count(), count() + int(items.size()) - 1);
    _items.append(items);
    endInsertRows();
    emit countChanged();
}

void ShortFeedModel::setCurrent(int row)
{
    if (row == _current)
        return;
    const int old = _current;
    // Must change before the redraws, because `data` compares rows with `_current` when the view
    // reads them again.
    _current = row;
    _redraw(old);
    _redraw(row);
}

void ShortFeedModel::titleChanged(const QString &slug)
{
    _redraw(indexOf(slug));
}

void ShortFeedModel::_redraw(int row)
{
    if (row < 0 || row >= count())
        return;
    const QModelIndex cell = index(row);
    // With no roles listed, the view treats every role of the row as changed.
    emit dataChanged(cell, cell);
}
