#include "playback/player_view_controller.h"

PlayerViewController::PlayerViewController(QObject *parent) : QObject(parent) {}

void PlayerViewController::setVideoController(AbstractVideoController *video)
{
    if (video == _video)
        return;
    _video = video;
    emit videoControllerChanged();
}

void PlayerViewController::toggleFullScreen() { _setFullScreen(!_fullScreen); }

void PlayerViewController::exitFullScreen() { _setFullScreen(false); }

void PlayerViewController::_setFullScreen(bool fullScreen)
{
    if (fullScreen == _fullScreen)
        return;
    _fullScreen = fullScreen;
    emit fullScreenChanged();
}
