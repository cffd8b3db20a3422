#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What a player view offers its controls: the video and the full-screen state. The
// player view and its full-screen route share one, so controls placed in either
// work on the same video.
class PlayerViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AbstractVideoController *videoController READ videoController WRITE setVideoController NOTIFY videoControllerChanged)
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)

public:
    explicit PlayerViewController(QObject *parent = nullptr);

    AbstractVideoController *videoController() const { return _video; }
    void setVideoController(AbstractVideoController *video);

    bool isFullScreen() const { return _fullScreen; }
    Q_INVOKABLE void toggleFullScreen();
    Q_INVOKABLE void exitFullScreen();

signals:
    void videoControllerChanged();
    void fullScreenChanged();

private:
    void _setFullScreen(bool fullScreen);

    QPointer<AbstractVideoController> _video;
    bool _fullScreen = false;
};
