#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

// How a VideoController's mpv is set up: its outputs and the options the back end
// was registered with.
struct VideoOptions
{
    QString videoOutput = QStringLiteral("libmpv"); // "null" for headless use
    QString audioOutput;                           // empty: mpv's default; "null" for headless use
    QList<std::pair<QString, QString>> mpvOptions;  // extra mpv options, applied in order
    // mpv's hardware decoding: "auto-safe" tries the decoders known to work and falls
    // back to software by itself; "no" decodes in software.
    QString hardwareDecoding = QString::fromLatin1(kHardwareDecodingOn);

    static constexpr const char *kHardwareDecodingOn = "auto-safe";
    static constexpr const char *kHardwareDecodingOff = "no";

    static VideoOptions headless() { return VideoOptions{QStringLiteral("null"), QStringLiteral("null"), {}}; }
    // How a network stream rides out a short drop, set on every player before the
    // extra options: FFmpeg's HTTP reader reconnects a request that failed (refused,
    // closed mid-body, a 5xx answer, no data for the read limit) after 0 s and again
    // after 1 s (the next wait, 3 s, is past reconnect_delay_max, so two retries per
    // request); a read that gets nothing for 5 s fails.
    static QList<std::pair<QString, QString>> networkRecovery()
    {
        return {{QStringLiteral("network-timeout"), QStringLiteral("5")},
                {QStringLiteral("stream-lavf-o"),
                 QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                "reconnect_on_http_error=5xx,reconnect_delay_max=2")}};
    }
    // The default outputs with the options of the registered back end and its
    // hardware decoding switch.
    static VideoOptions fromBackend();
};
