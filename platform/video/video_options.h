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

    static VideoOptions headless() { return VideoOptions{QStringLiteral("null"), QStringLiteral("null"), {}}; }
    // The default outputs with the options of the registered back end.
    static VideoOptions fromBackend();
};
