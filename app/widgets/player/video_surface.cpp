#include "video_surface.h"

#include "platform/video/video_controller.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QRunnable>
#include <QSemaphore>

#include "platform/video/mpv_library.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

// A render context for `client` in the OpenGL context current on this thread.
mpv_render_context *makeRenderContext(const MpvLibrary &api, mpv_handle *client)
{
    if (!QOpenGLContext::currentContext())
        return nullptr;
    mpv_opengl_init_params gl{procAddress, nullptr};
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context *context = nullptr;
    return api.renderContextCreate(&context, client, params) < 0 ? nullptr : context;
}

// A controller's render context made ahead on the window's render thread (see
// VideoSurface::prepare), until a surface's renderer takes it over or the
// controller goes without one. Its client keeps the mpv core alive meanwhile.
struct Prepared
{
    // Pending: its job has not run; Ready: it made the context; Failed: it could
    // not (the client waits for a surface's renderer to make one); Abandoned:
    // taken over, or its controller went.
    enum class State { Pending, Ready, Failed, Abandoned };
    State state = State::Pending;
    mpv_handle *client = nullptr;
    mpv_render_context *context = nullptr;
};

std::mutex preparedMutex;
std::map<mpv_handle *, std::shared_ptr<Prepared>> preparedByCore; // by the controller's handle

// Frees a prepared context and its client; on the render thread (the context's
// OpenGL context current).
void freePrepared(const MpvLibrary &api, Prepared &prepared)
{
    if (prepared.context)
        api.renderContextFree(prepared.context);
    if (prepared.client)
        api.destroy(prepared.client);
    prepared.context = nullptr;
    prepared.client = nullptr;
}

class PrepareJob : public QRunnable
{
public:
    PrepareJob(std::shared_ptr<Prepared> prepared, std::shared_ptr<QSemaphore> done)
        : _prepared(std::move(prepared)), _done(std::move(done))
    {
    }
    void run() override
    {
        const MpvLibrary *api = MpvLibrary::get();
        std::lock_guard lock(preparedMutex);
        if (_prepared->state == Prepared::State::Pending) {
            _prepared->context = makeRenderContext(*api, _prepared->client);
            _prepared->state = _prepared->context ? Prepared::State::Ready : Prepared::State::Failed;
        } else if (_prepared->state == Prepared::State::Abandoned) {
            freePrepared(*api, *_prepared); // the controller went before this ran
        }
        _done->release();
    }

private:
    std::shared_ptr<Prepared> _prepared;
    std::shared_ptr<QSemaphore> _done;
};

class FreeJob : public QRunnable
{
public:
    explicit FreeJob(std::shared_ptr<Prepared> prepared) : _prepared(std::move(prepared)) {}
    void run() override { freePrepared(*MpvLibrary::get(), *_prepared); }

private:
    std::shared_ptr<Prepared> _prepared;
};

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
        _adopt(core);
        if (!_client) {
            _client = _api->createClient(core, "render");
            if (!_client)
                return;
            controller->addRenderClient();
        }
        if (!_context)
            _context = makeRenderContext(*_api, _client);
        if (!_context)
            return;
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
        // A context made ahead may have a frame waiting from before this surface.
        QMetaObject::invokeMethod(surface, &QQuickItem::update, Qt::QueuedConnection);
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
    // Takes over the core's render context made ahead, or at least its client.
    void _adopt(mpv_handle *core)
    {
        std::lock_guard lock(preparedMutex);
        const auto it = preparedByCore.find(core);
        if (it == preparedByCore.end())
            return;
        const std::shared_ptr<Prepared> prepared = it->second;
        preparedByCore.erase(it);
        if (prepared->state == Prepared::State::Abandoned)
            return;
        _client = std::exchange(prepared->client, nullptr);
        _context = std::exchange(prepared->context, nullptr);
        prepared->state = Prepared::State::Abandoned; // a job still queued has nothing left to do
    }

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

VideoSurface::VideoSurface(QQuickItem *parent) : QQuickFramebufferObject(parent)
{
    connect(this, &VideoSurface::frameRendered, this, [this] { _drawn = true; });
}

void VideoSurface::setController(AbstractVideoController *controller)
{
    if (controller == _controller)
        return;
    _controller = controller;
    _drawn = false;
    emit controllerChanged();
    update();
}

bool VideoSurface::prepare(QQuickWindow *window, VideoController *controller, int waitMs)
{
    const MpvLibrary *api = MpvLibrary::get();
    mpv_handle *core = controller ? controller->handle() : nullptr;
    if (!window || !core || !api || !controller->drawsToRenderItem() || !window->isExposed())
        return false;
    auto prepared = std::make_shared<Prepared>();
    prepared->client = api->createClient(core, "render");
    if (!prepared->client)
        return false;
    controller->addRenderClient();
    {
        std::lock_guard lock(preparedMutex);
        preparedByCore[core] = prepared;
    }
    // A controller that goes before any surface took its context over frees it
    // on the render thread (or, with that thread gone, leaves it to the process's end).
    QObject::connect(controller, &QObject::destroyed, window, [core, window = QPointer<QQuickWindow>(window)] {
        std::shared_ptr<Prepared> left;
        {
            std::lock_guard lock(preparedMutex);
            const auto it = preparedByCore.find(core);
            if (it == preparedByCore.end())
                return;
            left = it->second;
            preparedByCore.erase(it);
            if (left->state == Prepared::State::Pending) {
                left->state = Prepared::State::Abandoned; // its job frees the client
                return;
            }
            if (left->state == Prepared::State::Failed) {
                freePrepared(*MpvLibrary::get(), *left); // a client alone needs no OpenGL context
                return;
            }
        }
        if (window)
            window->scheduleRenderJob(new FreeJob(left), QQuickWindow::NoStage);
    });
    auto done = std::make_shared<QSemaphore>();
    window->scheduleRenderJob(new PrepareJob(prepared, done), QQuickWindow::NoStage);
    if (!done->tryAcquire(1, waitMs))
        return false; // the surface's renderer finishes it
    bool ready = false;
    {
        std::lock_guard lock(preparedMutex);
        ready = prepared->state == Prepared::State::Ready;
    }
    if (ready)
        controller->renderAttached(); // the stream opens now
    return ready;
}

VideoController *VideoSurface::mpvController() const { return qobject_cast<VideoController *>(_controller.data()); }

QQuickFramebufferObject::Renderer *VideoSurface::createRenderer() const { return new VideoRenderer; }
