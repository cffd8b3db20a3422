#include "graphics_driver_preload.h"

#include <QOpenGLContext>

GraphicsDriverPreload::~GraphicsDriverPreload()
{
    if (_worker.joinable())
        _worker.join();
}

void GraphicsDriverPreload::start()
{
    if (_worker.joinable())
        return;
    _worker = std::thread([] {
        // A context made and dropped: making it loads the driver and sets up
        // the display's renderer, which every later context shares. A failure
        // here is the window's to report.
        QOpenGLContext context;
        context.create();
    });
}
