#pragma once

#include "playback/track_choice.h"
#include "platform/video/abstract_video_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What a player view offers its controls: the video and the full-screen state. The
// player view and its full-screen route share one, so controls placed in either
// work on the same video. It also holds the video's track choice and, for a
// player that remembers (the player screen, the offline player), gives each new
// video the remembered volume.
class PlayerViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AbstractVideoController *videoController READ videoController WRITE setVideoController NOTIFY videoControllerChanged)
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(TrackChoice *tracks READ tracks CONSTANT)
    // The title whose track choice is remembered (its slug).
    Q_PROPERTY(QString titleKey READ titleKey WRITE setTitleKey NOTIFY titleKeyChanged)
    // Whether volume and tracks are remembered in the profile's preferences.
    Q_PROPERTY(bool remembers READ remembers WRITE setRemembers NOTIFY remembersChanged)

public:
    explicit PlayerViewController(QObject *parent = nullptr);

    AbstractVideoController *videoController() const { return _video; }
    void setVideoController(AbstractVideoController *video);

    bool isFullScreen() const { return _fullScreen; }
    Q_INVOKABLE void toggleFullScreen();
    Q_INVOKABLE void exitFullScreen();

    TrackChoice *tracks() { return &_tracks; }
    QString titleKey() const { return _tracks.titleKey(); }
    void setTitleKey(const QString &titleKey);
    bool remembers() const { return _tracks.memory() != nullptr; }
    void setRemembers(bool on) { setMemory(on ? &PlayerPreferences::instance() : nullptr); }
    // Where the volume and tracks are remembered; none: nothing is.
    void setMemory(PlayerPreferences *memory);
    PlayerPreferences *memory() const { return _tracks.memory(); }

signals:
    void videoControllerChanged();
    void fullScreenChanged();
    void titleKeyChanged();
    void remembersChanged();

private:
    void _setFullScreen(bool fullScreen);

    QPointer<AbstractVideoController> _video;
    bool _fullScreen = false;
    TrackChoice _tracks;
};
