#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

class VideoController;

// Draws a libmpv controller's picture through mpv's OpenGL render API. Needs the
// OpenGL scene graph; a controller that is not an mpv one draws nothing.
class VideoSurface : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AbstractVideoController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit VideoSurface(QQuickItem *parent = nullptr);

    AbstractVideoController *controller() const { return _controller; }
    void setController(AbstractVideoController *controller);
    VideoController *mpvController() const;

    Renderer *createRenderer() const override;

signals:
    void controllerChanged();
    // The first picture has been drawn (tests and benchmarks wait for it).
    void frameRendered();

private:
    QPointer<AbstractVideoController> _controller;
};

// QML may name the interface as a property type; it is made in C++ only.
struct AbstractVideoControllerForeign
{
    Q_GADGET
    QML_FOREIGN(AbstractVideoController)
    QML_NAMED_ELEMENT(AbstractVideoController)
    QML_UNCREATABLE("made by the player's view model")
};
