#pragma once

#include "data/dto/video_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AbstractVideoController;

// The pages of the short player's feed, one row per title, for the feed's list
// view. Rows hold the title; what a page shows of its title's playback (its
// player, whether the video shows, the error card) is read from the player
// model through `PageState`, and redrawn row by row when it changes.
class ShortFeedModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ShortPlayerModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        SlugRole = Qt::UserRole + 1,
        PosterRole,
        ControllerRole,
        CurrentRole,
        ShowVideoRole,
        ErrorRole,
        LoadedRole,
    };

    // What a page shows of its title's playback.
    struct PageState
    {
        AbstractVideoController *controller = nullptr;
        bool showVideo = false;
        bool error = false;
        bool loaded = false;
    };
    using PageStateOf = std::function<PageState(const QString &slug, bool current)>;

    explicit ShortFeedModel(PageStateOf stateOf, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_items.size()); }
    const QList<VideoItem> &items() const { return _items; }
    const VideoItem *at(int row) const { return row >= 0 && row < _items.size() ? &_items[row] : nullptr; }
    int indexOf(const QString &slug) const;

    void reset(const QList<VideoItem> &items);
    void append(const QList<VideoItem> &items);

    int current() const { return _current; }
    // The page on screen; both pages redraw.
    void setCurrent(int row);
    // The title's page redraws (its playback changed).
    void titleChanged(const QString &slug);

signals:
    void countChanged();

private:
    void _redraw(int row);

    PageStateOf _stateOf;
    QList<VideoItem> _items;
    int _current = 0;
};
