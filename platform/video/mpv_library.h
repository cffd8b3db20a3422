#pragma once

#include <QString>

#include <mpv/client.h>
#include <mpv/render_gl.h>

// libmpv, opened on first use rather than linked: the player library and the
// two hundred libraries it pulls in (FFmpeg, audio outputs, ...) cost about
// 150 ms and 40 MB at process start, and most sessions open a player only
// later, if at all.
struct MpvLibrary
{
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_create_client) createClient = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_destroy) destroy = nullptr;
    decltype(&::mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&::mpv_set_option_string) setOptionString = nullptr;
    decltype(&::mpv_set_property) setProperty = nullptr;
    decltype(&::mpv_set_property_string) setPropertyString = nullptr;
    decltype(&::mpv_set_property_async) setPropertyAsync = nullptr;
    decltype(&::mpv_get_property_string) getPropertyString = nullptr;
    decltype(&::mpv_observe_property) observeProperty = nullptr;
    decltype(&::mpv_command) command = nullptr;
    decltype(&::mpv_command_async) commandAsync = nullptr;
    decltype(&::mpv_wait_event) waitEvent = nullptr;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&::mpv_error_string) errorString = nullptr;
    decltype(&::mpv_free) free = nullptr;
    decltype(&::mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&::mpv_render_context_free) renderContextFree = nullptr;
    decltype(&::mpv_render_context_render) renderContextRender = nullptr;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&::mpv_render_context_get_info) renderContextGetInfo = nullptr;

    // The library with every entry point resolved, or nullptr when it cannot be
    // opened (then loadError() says why). Loads once; safe from any thread.
    static const MpvLibrary *get();
    static QString loadError();
};
