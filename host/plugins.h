#pragma once

class PluginRegistry;

// Registers the platform services on their channels, in order: connectivity
// monitor, cloud SDK core, video back end, screen information, URL launcher,
// window manager. Layers not built yet are not registered.
void registerPlugins(PluginRegistry &registry);
