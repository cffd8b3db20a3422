#pragma once

#include "data/dto/video_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The titles of a paged list as rows that views recycle: pages are appended,
// rows already drawn stay in place.
class VideoPageList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a screen's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { VideoRole = Qt::UserRole + 1, SlugRole, WideImageRole };

    explicit VideoPageList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_items.size()); }
    const QList<VideoItem> &items() const { return _items; }
    const VideoItem *at(int index) const;

    void append(const QList<VideoItem> &items);
    void clear();

signals:
    void countChanged();

private:
    QList<VideoItem> _items;
};
