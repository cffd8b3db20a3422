#include "plugins.h"

#include "platform/cloud_sdk.h"
#include "platform/plugin_registry.h"
#include "platform/screen_info.h"
#include "platform/url_launcher.h"
#include "platform/window_manager.h"

void registerPlugins(PluginRegistry &registry)
{
    // The connectivity monitor and the video back end register here, in this
    // order, once their layers exist.
    registry.registerPlugin(PluginChannel::cloudCore, &CloudSdk::instance());
    registry.registerPlugin(PluginChannel::screenInfo, &ScreenInfo::instance());
    registry.registerPlugin(PluginChannel::urlLauncher, &UrlLauncher::instance());
    registry.registerPlugin(PluginChannel::windowManager, &WindowManager::instance());
}
