#include "plugins.h"

#include "platform/cloud_sdk.h"
#include "platform/connectivity/connectivity_monitor.h"
#include "platform/plugin_registry.h"
#include "platform/screen_info.h"
#include "platform/url_launcher.h"
#include "platform/video/video_backend.h"
#include "platform/window_manager.h"

void registerPlugins(PluginRegistry &registry)
{
    // The connectivity monitor starts watching only when the download engine,
    // its listener, subscribes.
    registry.registerPlugin(PluginChannel::connectivity, &ConnectivityMonitor::instance());
    registry.registerPlugin(PluginChannel::cloudCore, &CloudSdk::instance());
    registry.registerPlugin(PluginChannel::videoPlayer, &VideoBackend::instance());
    registry.registerPlugin(PluginChannel::screenInfo, &ScreenInfo::instance());
    registry.registerPlugin(PluginChannel::urlLauncher, &UrlLauncher::instance());
    registry.registerPlugin(PluginChannel::windowManager, &WindowManager::instance());
}
