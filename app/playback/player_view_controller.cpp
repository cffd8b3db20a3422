/*
 * Keeps the current video, the title key and the preferences in step for a player view. The key
 * and the preferences live in TrackChoice, so there is one copy of each; the setters here compare
 * against it and signal real changes only.
 */
#include "playback/player_view_controller.h"

PlayerViewController::PlayerViewController(QObject *parent) : QObject(parent) {}

void PlayerViewController::setVideoController(AbstractVideoController *video)
{
    if (video == _video)
        return;
    _video = video;
    // Together with the same step in setMemory(), this gives the video its remembered volume
    // whichever of the two arrives first.
    if (video && memory())
        video->setVolume(memory()->desktopVolume().volume);
    _tracks.attach(video);
    emit videoControllerChanged();
}

void PlayerViewController::setTitleKey(const QString &titleKey)
{
    if (titleKey == _tracks.titleKey())
        return;
    _tracks.setTitleKey(titleKey);
    emit titleKeyChanged();
}

void PlayerViewController::setMemory(PlayerPreferences *memory)
{
    if (memory == _tracks.memory())
        return;
    _tracks.setMemory(memory);
    // Without preferences the video keeps the volume it has.
    if (_video && memory)
        _video->setVolume(memory->desktopVolume().volume);
    emit remembersChanged();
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
