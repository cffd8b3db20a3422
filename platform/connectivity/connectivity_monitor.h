#pragma once

#include "services/hls/connectivity_source.h"

#include <QNetworkInformation>

// The platform's connectivity monitor over QNetworkInformation. Reports the
// current state when started and on every change. Without a usable backend it
// reports online once and never offline, so downloads are never paused by mistake.
class ConnectivityMonitor : public ConnectivitySource
{
    Q_OBJECT

public:
    using ConnectivitySource::ConnectivitySource;

    // The process-wide monitor the host registers as its connectivity plug-in.
    static ConnectivityMonitor &instance();

    void start() override;

    // The backend in use ("networkmanager", "glib", ...), empty when none loaded.
    QString backendName() const;

    // A report for a state: ["none"] when disconnected, otherwise the medium
    // ("ethernet", "wifi", "mobile", "bluetooth", "other"). An unknown reachability
    // counts as online.
    static QStringList kindsFor(QNetworkInformation::Reachability reachability,
                                QNetworkInformation::TransportMedium medium);

private:
    void _report();
    bool _started = false;
};
