#include "video_surface.h"

#include "platform/video/video_controller.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include "platform/video/mpv_library.h"

#include <memory>

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

// Lives on the render thread. It holds its own client of the controller's mpv core,
// so the core outlives the render context even when the controller goes first.
class VideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    ~VideoRenderer() override { _release(); }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *surface = static_cast<VideoSurface *>(item);
        _item = surface;
        VideoController *controller = surface->mpvController();
        _hasPicture = controller && !controller->videoSize().isEmpty();
        mpv_handle *core = controller ? controller->handle() : nullptr;
        if (core == _core)
            return;
        _release();
        _core = core;
        if (!core)
            return;
        _api = MpvLibrary::get(); // loaded already: the controller holds a core
        _client = _api->createClient(core, "render");
        if (!_client)
            return;
        controller->addRenderClient();
        mpv_opengl_init_params gl{procAddress, nullptr};
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (_api->renderContextCreate(&_context, _client, params) < 0) {
            _context = nullptr;
            return;
        }
        _target = std::make_unique<QPointer<VideoSurface>>(surface);
        // Called on mpv's threads: ask the item for a frame on the GUI thread.
        _api->renderContextSetUpdateCallback(
            _context,
            [](void *target) {
                const QPointer<VideoSurface> item = *static_cast<QPointer<VideoSurface> *>(target);
                if (item)
                    QMetaObject::invokeMethod(item, &QQuickItem::update, Qt::QueuedConnection);
            },
            _target.get());
        QMetaObject::invokeMethod(controller, "renderAttached", Qt::QueuedConnection);
    }

    void render() override
    {
        if (!_context)
            return;
        // Whether this render draws a decoded picture: known here at once, while the
        // video's size reaches the GUI thread a moment later (a frame later, often).
        const bool decodedFrame = !_announced && _nextIsDecodedFrame();
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        int flip = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        _api->renderContextRender(_context, params);
        QQuickOpenGLUtils::resetOpenGLState();
        if (!_announced && (_hasPicture || decodedFrame) && _item) {
            _announced = true;
            QMetaObject::invokeMethod(_item, &VideoSurface::frameRendered, Qt::QueuedConnection);
        }
    }

private:
    bool _nextIsDecodedFrame() const
    {
        mpv_render_frame_info info{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
        if (_api->renderContextGetInfo(_context, query) < 0)
            return false;
        return (info.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
    }

    void _release()
    {
        if (_context) {
            _api->renderContextSetUpdateCallback(_context, nullptr, nullptr);
            _api->renderContextFree(_context);
            _context = nullptr;
        }
        if (_client) {
            _api->destroy(_client);
            _client = nullptr;
        }
        _target.reset();
        _core = nullptr;
        _announced = false;
    }

    const MpvLibrary *_api = nullptr;
    QPointer<VideoSurface> _item;
    std::unique_ptr<QPointer<VideoSurface>> _target;
    mpv_handle *_core = nullptr;
    mpv_handle *_client = nullptr;
    mpv_render_context *_context = nullptr;
    bool _announced = false;
    bool _hasPicture = false; // the video's size is known: what is drawn is a decoded frame
};

} // namespace

VideoSurface::VideoSurface(QQuickItem *parent) : QQuickFramebufferObject(parent) {}

void VideoSurface::setController(AbstractVideoController *controller)
{
    if (controller == _controller)
        return;
    _controller = controller;
    emit controllerChanged();
    update();
}

VideoController *VideoSurface::mpvController() const { return qobject_cast<VideoController *>(_controller.data()); }

QQuickFramebufferObject::Renderer *VideoSurface::createRenderer() const { return new VideoRenderer; }
