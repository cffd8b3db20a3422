#pragma once

#include "media_session.h"

#include <QObject>

// The keyboard's media keys in the program's window drive the media session
// (the player on screen), as the desktop's controls do. Installed as an event
// filter on the window; other keys pass on.
class MediaKeys : public QObject
{
    Q_OBJECT

public:
    explicit MediaKeys(MediaSession &session, QObject *parent = nullptr);

    // Acts on one key; false when it is not a media key.
    bool handleKey(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MediaSession &_session;
};
