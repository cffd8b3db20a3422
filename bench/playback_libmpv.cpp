// The floor of the playback benchmarks: opens a stream through libmpv's render API
// with nothing else around it (no Qt; an EGL pbuffer for OpenGL) and prints the
// milliseconds from creating the player to its first rendered frame, one line per
// round: bench_playback_libmpv URL [ROUNDS] [NAME=VALUE...], or with "-" one round
// per address read from standard input (a warm process, as the program is). The
// NAME=VALUE arguments are mpv options set after the fixed ones below, so that a
// benchmark gives the floor the options its own players run with. A failed round
// prints -1 (stdin mode) or ends with exit code 1.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The benchmark's mpv options (NAME=VALUE arguments), set after the fixed ones.
std::vector<std::pair<std::string, std::string>> extraOptions;

struct Gl
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

bool makeGl(Gl &gl)
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
        gl.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (gl.display == EGL_NO_DISPLAY)
        gl.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (gl.display == EGL_NO_DISPLAY || !eglInitialize(gl.display, nullptr, nullptr))
        return false;
    if (!eglBindAPI(EGL_OPENGL_API))
        return false;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(gl.display, configAttributes, &config, 1, &count) || count < 1)
        return false;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, 960, EGL_HEIGHT, 540, EGL_NONE};
    gl.surface = eglCreatePbufferSurface(gl.display, config, surfaceAttributes);
    gl.context = eglCreateContext(gl.display, config, EGL_NO_CONTEXT, nullptr);
    return gl.surface != EGL_NO_SURFACE && gl.context != EGL_NO_CONTEXT
        && eglMakeCurrent(gl.display, gl.surface, gl.surface, gl.context);
}

void *procAddress(void *, const char *name)
{
    return reinterpret_cast<void *>(eglGetProcAddress(name));
}

// Woken by mpv (new events, or a new frame to render) rather than polled, so the
// floor pays no polling delay of its own.
struct Wakeup
{
    std::mutex mutex;
    std::condition_variable condition;
    bool events = false;
    bool frame = false;

    static void onEvents(void *self) { static_cast<Wakeup *>(self)->raise(&Wakeup::events); }
    static void onFrame(void *self) { static_cast<Wakeup *>(self)->raise(&Wakeup::frame); }

    void raise(bool Wakeup::*flag)
    {
        {
            std::lock_guard lock(mutex);
            this->*flag = true;
        }
        condition.notify_one();
    }
};

// One round: milliseconds from mpv_create to the first frame drawn; -1 on failure.
double round(const char *url)
{
    const auto start = Clock::now();
    mpv_handle *mpv = mpv_create();
    if (!mpv)
        return -1;
    // The fixed options of the program's player (platform/video/video_controller.cpp),
    // then the benchmark's: its outputs, decoding and network options.
    for (const auto &[name, value] : {std::pair{"config", "no"}, {"terminal", "no"}, {"idle", "yes"},
                                      {"input-default-bindings", "no"}, {"ytdl", "no"}, {"gpu-hwdec-interop", "no"},
                                      {"keep-open", "yes"}, {"vo", "libmpv"}})
        mpv_set_option_string(mpv, name, value);
    for (const auto &[name, value] : extraOptions)
        mpv_set_option_string(mpv, name.c_str(), value.c_str());
    if (mpv_initialize(mpv) < 0)
        return -1;
    mpv_opengl_init_params init{procAddress, nullptr};
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context *render = nullptr;
    if (mpv_render_context_create(&render, mpv, params) < 0) {
        mpv_terminate_destroy(mpv);
        return -1;
    }
    Wakeup wakeup;
    mpv_set_wakeup_callback(mpv, &Wakeup::onEvents, &wakeup);
    mpv_render_context_set_update_callback(render, &Wakeup::onFrame, &wakeup);
    const char *load[] = {"loadfile", url, "replace", "demuxer=lavf", nullptr};
    mpv_command(mpv, load);

    double shown = -1;
    bool failed = false;
    const auto deadline = start + std::chrono::seconds(20);
    while (shown < 0 && !failed && Clock::now() < deadline) {
        bool events = false;
        bool frame = false;
        {
            std::unique_lock lock(wakeup.mutex);
            wakeup.condition.wait_until(lock, deadline, [&] { return wakeup.events || wakeup.frame; });
            std::swap(events, wakeup.events);
            std::swap(frame, wakeup.frame);
        }
        for (mpv_event *event = events ? mpv_wait_event(mpv, 0) : nullptr; event && event->event_id != MPV_EVENT_NONE;
             event = mpv_wait_event(mpv, 0)) {
            if (event->event_id == MPV_EVENT_END_FILE)
                failed = static_cast<mpv_event_end_file *>(event->data)->reason == MPV_END_FILE_REASON_ERROR;
        }
        if (!frame || !(mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME))
            continue;
        mpv_opengl_fbo fbo{0, 960, 540, 0};
        int flip = 1;
        mpv_render_param draw[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                   {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                   {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(render, draw);
        int64_t width = 0;
        mpv_get_property(mpv, "dwidth", MPV_FORMAT_INT64, &width);
        if (width > 0) // a decoded picture was drawn, not the idle black
            shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    mpv_render_context_set_update_callback(render, nullptr, nullptr);
    mpv_set_wakeup_callback(mpv, nullptr, nullptr);
    mpv_render_context_free(render);
    mpv_terminate_destroy(mpv);
    return shown;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s URL|- [ROUNDS] [NAME=VALUE...]\n", argv[0]);
        return 2;
    }
    int rounds = 1;
    for (int i = 2; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (equals)
            extraOptions.emplace_back(std::string(argv[i], std::size_t(equals - argv[i])), std::string(equals + 1));
        else
            rounds = std::atoi(argv[i]);
    }
    std::setlocale(LC_NUMERIC, "C");
    Gl gl;
    if (!makeGl(gl)) {
        std::fprintf(stderr, "no EGL context\n");
        return 1;
    }
    if (std::strcmp(argv[1], "-") == 0) {
        char line[4096];
        while (std::fgets(line, sizeof line, stdin)) {
            line[std::strcspn(line, "\r\n")] = 0;
            std::printf("%.1f\n", round(line));
            std::fflush(stdout);
        }
        return 0;
    }
    for (int i = 0; i < rounds; ++i) {
        const double ms = round(argv[1]);
        if (ms < 0) {
            std::fprintf(stderr, "round %d failed\n", i);
            return 1;
        }
        std::printf("%.1f\n", ms);
        std::fflush(stdout);
    }
    return 0;
}
