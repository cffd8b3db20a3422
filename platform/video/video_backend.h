#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

// The video back end as the host registers it on its plug-in channel. Start-up
// calls registerWith() with its options; they are kept unchanged and mapped onto
// mpv options for every controller created afterwards.
class VideoBackend : public QObject
{
    Q_OBJECT

public:
    static VideoBackend &instance();

    Q_INVOKABLE void registerWith(const QVariantMap &options);
    bool isRegistered() const { return _registered; }
    QVariantMap options() const { return _options; }
    // mpv option name and value, in a fixed order; texts that cannot be mapped go to `errors`.
    QList<std::pair<QString, QString>> mpvOptions() const { return _mpvOptions; }

    // Whether players made from now on may decode in hardware (the settings switch).
    bool hardwareDecoding() const { return _hardwareDecoding; }
    void setHardwareDecoding(bool on) { _hardwareDecoding = on; }

    // The mapping itself, for tests: buffer "min+max" milliseconds, demuxer cache
    // ranges, analyze duration (microseconds) and fast seek.
    static QList<std::pair<QString, QString>> mapOptions(const QVariantMap &options, QStringList *errors = nullptr);

private:
    bool _registered = false;
    QVariantMap _options;
    QList<std::pair<QString, QString>> _mpvOptions;
    bool _hardwareDecoding = true;
};
