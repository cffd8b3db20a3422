#pragma once

#include <thread>

// Loads the OpenGL driver on a worker thread while the program builds its QML.
// The first window's construction checks the driver with a context of its own,
// and with a software renderer loading the driver (and its shader compiler) is
// most of that window's cost; done here, on the other core, the window then
// finds it loaded. Start it once the application object exists; the
// destructor waits for the worker.
class GraphicsDriverPreload
{
public:
    GraphicsDriverPreload() = default;
    ~GraphicsDriverPreload();
    GraphicsDriverPreload(const GraphicsDriverPreload &) = delete;
    GraphicsDriverPreload &operator=(const GraphicsDriverPreload &) = delete;

    void start();

private:
    std::thread _worker;
};
