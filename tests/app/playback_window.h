#pragma once

// The application root in a real window for the playing screens' window tests
// and benchmarks (the player, the short player): the sample catalogue on its
// own server, a fresh profile, and streams opened in real mpv without sound,
// every player made counted so that a test sees which are still alive.

#include "app_window.h"

#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "playback/playback_services.h"

#include <QList>
#include <QPointer>

#include <memory>

struct PlaybackWindow : AppWindow
{
    sample::SampleServer server;
    QList<QPointer<AbstractVideoController>> made;

    QString origin() const { return QString::fromStdString(server.origin()); }

    // Starts the server and points the program at it; before any service exists.
    bool startServer()
    {
        if (!server.start() || !profile.isValid())
            return false;
        prepare(origin());
        return true;
    }

    // The screens' services: every stream opens in mpv without sound, paused
    // (the screen starts playback itself), and is counted in `made`.
    PlaybackServices services()
    {
        PlaybackServices services;
        services.openVideo = [this](const QString &url) {
            VideoOptions options = VideoOptions::fromBackend();
            options.audioOutput = QStringLiteral("null");
            auto video = std::make_unique<VideoController>(options);
            video->pause();
            video->openUrl(url, {{"User-Agent", "Mozilla/5.0"}});
            made.append(video.get());
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        };
        return services;
    }

    // The players made that are still alive.
    int alive() const
    {
        int count = 0;
        for (const auto &video : made)
            count += video ? 1 : 0;
        return count;
    }
};
