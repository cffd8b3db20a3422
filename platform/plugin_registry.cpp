#include "platform/plugin_registry.h"

PluginRegistry *PluginRegistry::_instance = nullptr;

PluginRegistry &PluginRegistry::instance()
{
    if (!_instance)
        _instance = new PluginRegistry();
    return *_instance;
}

void PluginRegistry::registerPlugin(const QString &channel, QObject *plugin)
{
    for (auto &entry : _entries) {
        if (entry.channel == channel) {
            entry.plugin = plugin;
            return;
        }
    }
    _entries.push_back({channel, plugin});
}

QObject *PluginRegistry::plugin(const QString &channel) const
{
    for (const auto &entry : _entries)
        if (entry.channel == channel)
            return entry.plugin.data();
    return nullptr;
}

QStringList PluginRegistry::channels() const
{
    QStringList names;
    for (const auto &entry : _entries)
        names << entry.channel;
    return names;
}

void PluginRegistry::clear()
{
    _entries.clear();
}
