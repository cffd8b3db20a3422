#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

// The host's plug-in channels: platform services registered by channel name, in
// registration order. The application reaches a plug-in through its channel and
// calls it by method name, so a layer that is not built yet is simply absent.
class PluginRegistry
{
public:
    static PluginRegistry &instance();

    void registerPlugin(const QString &channel, QObject *plugin);
    QObject *plugin(const QString &channel) const;
    QStringList channels() const;
    // Releases every registration (the host does it when its window goes).
    void clear();

private:
    struct Entry
    {
        QString channel;
        QPointer<QObject> plugin;
    };
    std::vector<Entry> _entries;
    static PluginRegistry *_instance;
};

// Channel names, in the order the host registers them.
namespace PluginChannel {
inline const QString connectivity = QStringLiteral("connectivity");
inline const QString cloudCore = QStringLiteral("cloud_core");
inline const QString videoPlayer = QStringLiteral("video_player");
inline const QString screenInfo = QStringLiteral("screen_info");
inline const QString urlLauncher = QStringLiteral("url_launcher");
inline const QString windowManager = QStringLiteral("window_manager");
} // namespace PluginChannel
