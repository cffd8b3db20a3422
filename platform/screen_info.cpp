#include "platform/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

ScreenInfo *ScreenInfo::_instance = nullptr;

ScreenInfo &ScreenInfo::instance()
{
    if (!_instance)
        _instance = new ScreenInfo();
    return *_instance;
}

QSize ScreenInfo::primaryScreenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}
