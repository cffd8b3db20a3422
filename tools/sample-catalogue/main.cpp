// tavelo-sample-server [--port N] [--tls] [--control] [--media DIR] [--images DIR]
// Prints its origin as the first line of standard output (with --control, the
// controls' token of this run as the second) and serves until SIGINT or SIGTERM.

#include "data_dirs.h"
#include "sample_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

int usage(const char *program)
{
    std::fprintf(stderr, "Usage: %s [--port N] [--tls] [--control] [--media DIR] [--images DIR]\n", program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The controls (request log, fault rules, manifest and raw answers over HTTP)
    // only when asked for: the program's own sample catalogue has none.
    sample::SampleServer::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            char *end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                return usage(argv[0]);
            options.port = int(port);
        } else if (arg == "--tls") {
            options.tls = true;
        } else if (arg == "--control") {
            options.control = true;
        } else if (arg == "--media" && hasValue) {
            options.mediaDir = argv[++i];
        } else if (arg == "--images" && hasValue) {
            options.imagesDir = argv[++i];
        } else {
            return usage(argv[0]);
        }
    }
    // The generated media and images beside the program (build tree) or under
    // its installed prefix, unless given.
    const std::string programDir = sample::programDir();
    for (auto [dir, name] : {std::pair{&options.mediaDir, "media"}, std::pair{&options.imagesDir, "images"}}) {
        if (!dir->empty())
            continue;
        *dir = sample::locateDataDir(programDir, name);
        if (dir->empty()) {
            std::fprintf(stderr, "tavelo-sample-server: no %s folder beside the program or under its prefix (give --%s DIR)\n",
                         name, name);
            return 1;
        }
    }

    // Block the stop signals in every thread; the main thread waits for them below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sample::SampleServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "tavelo-sample-server: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::printf("%s\n", server.origin().c_str());
    if (options.control)
        std::printf("%s\n", server.controlToken().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
