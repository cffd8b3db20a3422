/*
 * Turns Qt's network state into the short lists that ConnectivitySource listeners receive. start()
 * loads a backend and connects its two change signals to _report(), which reads the current state
 * afresh and passes it through kindsFor(). The signals' own arguments are not used.
 */
#include "platform/connectivity/connectivity_monitor.h"

#include <QTimer>

namespace {

// NetworkManager first (the usual Linux desktop), then GLib's monitor, then whatever
// the platform offers by default.
QNetworkInformation *loadBackend()
{
    // Once a backend is loaded this block is skipped, so calling again from _report() is cheap.
    // The && tries glib when networkmanager fails, and the default when both do.
    if (!QNetworkInformation::instance()) {
        if (!QNetworkInformation::loadBackendByName(u"networkmanager") &&
            !QNetworkInformation::loadBackendByName(u"glib"))
            QNetworkInformation::loadDefaultBackend();
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    // A backend that cannot tell reachability is treated as none, since its state could not show a
    // disconnection.
    if (info && !info->supports(QNetworkInformation::Feature::Reachability))
        return nullptr;
    return info;
}

} // namespace

QStringList ConnectivityMonitor::kindsFor(QNetworkInformation::Reachability reachability,
                                          QNetworkInformation::TransportMedium medium)
{
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    // Tested before the medium: Disconnected with WiFi gives "none". Local, Site and Unknown
    // reachability go on to the switch, so Unknown with Cellular gives "mobile".
    if (reachability == Reachability::Disconnected)
        return {QStringLiteral("none")};
    switch (medium) {
    case Medium::Ethernet: return {QStringLiteral("ethernet")};
    case Medium::WiFi: return {QStringLiteral("wifi")};
    case Medium::Cellular: return {QStringLiteral("mobile")};
    case Medium::Bluetooth: return {QStringLiteral("bluetooth")};
    case Medium::Unknown: break;
    }
    return {QStringLiteral("other")};
}

ConnectivityMonitor &ConnectivityMonitor::instance()
{
    static auto *monitor = new ConnectivityMonitor(); // lives until the process ends
    return *monitor;
}

QString ConnectivityMonitor::backendName() const
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    return info ? info->backendName() : QString();
}

void ConnectivityMonitor::start()
{
    // A second start would connect the signals twice and double the reports.
    if (_started)
        return;
    _started = true;
    QNetworkInformation *info = loadBackend();
    if (info) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &ConnectivityMonitor::_report);
        connect(info, &QNetworkInformation::transportMediumChanged, this, &ConnectivityMonitor::_report);
    }
    // The first report comes from the event loop, as later ones do.
    QTimer::singleShot(0, this, &ConnectivityMonitor::_report);
}

void ConnectivityMonitor::_report()
{
    // With no usable backend "other" is sent, which stands for online.
    const QNetworkInformation *info = loadBackend();
    if (!info) {
        emit changed({QStringLiteral("other")});
        return;
    }
    emit changed(kindsFor(info->reachability(), info->transportMedium()));
}
