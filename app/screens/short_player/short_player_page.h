#pragma once

#include "short_player_model.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The short player's page item: it takes the route's properties (among them
// `onLoadMore`, a name QML cannot declare) and owns the screen's model, which
// opens once they are all set.
class ShortPlayerPage : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *videos READ videos WRITE setVideos)
    Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex)
    Q_PROPERTY(QObject *onLoadMore READ onLoadMore WRITE setOnLoadMore)
    Q_PROPERTY(ShortPlayerModel *model READ model CONSTANT)

public:
    explicit ShortPlayerPage(QQuickItem *parent = nullptr);

    QObject *videos() const { return _model->videos(); }
    void setVideos(QObject *videos) { _model->setVideos(videos); }
    int initialIndex() const { return _model->initialIndex(); }
    void setInitialIndex(int index) { _model->setInitialIndex(index); }
    QObject *onLoadMore() const { return _model->onLoadMore(); }
    void setOnLoadMore(QObject *source) { _model->setOnLoadMore(source); }
    ShortPlayerModel *model() const { return _model; }

protected:
    void componentComplete() override;

private:
    ShortPlayerModel *_model;
};
