#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;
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
    // Whether a decoded picture of the present controller has been drawn.
    bool hasDrawnFrame() const { return _drawn; }

    Renderer *createRenderer() const override;

    // Makes the controller's render context now on the window's render thread,
    // before any surface shows it, so that mpv opens its stream at once (its
    // libmpv output needs the context before a file loads) while the page that
    // shows it is still being built; the surface that shows it takes the context
    // over. Waits for the render thread at most `waitMs`; false when the context
    // was not made in that time (the stream then opens once a surface shows it).
    static bool prepare(QQuickWindow *window, VideoController *controller, int waitMs = 250);

signals:
    void controllerChanged();
    // The first picture has been drawn (tests and benchmarks wait for it).
    void frameRendered();

private:
    QPointer<AbstractVideoController> _controller;
    bool _drawn = false;
};

// QML may name the interface as a property type; it is made in C++ only.
struct AbstractVideoControllerForeign
{
    Q_GADGET
    QML_FOREIGN(AbstractVideoController)
    QML_NAMED_ELEMENT(AbstractVideoController)
    QML_UNCREATABLE("made by the player's view model")
};
