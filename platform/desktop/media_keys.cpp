#include "media_keys.h"

#include <QKeyEvent>

MediaKeys::MediaKeys(MediaSession &session, QObject *parent) : QObject(parent), _session(session) {}

bool MediaKeys::handleKey(int key)
{
    switch (key) {
    case Qt::Key_MediaPlay:
        // On X11 most keyboards' one play/pause key arrives as Play: it toggles,
        // as it does in other players.
    case Qt::Key_MediaTogglePlayPause:
        _session.playPause();
        return true;
    case Qt::Key_MediaPause:
        _session.pause();
        return true;
    case Qt::Key_MediaStop:
        _session.stop();
        return true;
    case Qt::Key_MediaNext:
        _session.next();
        return true;
    case Qt::Key_MediaPrevious:
        _session.previous();
        return true;
    default:
        return false;
    }
}

bool MediaKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        const bool media = code == Qt::Key_MediaPlay || code == Qt::Key_MediaTogglePlayPause || code == Qt::Key_MediaPause
                           || code == Qt::Key_MediaStop || code == Qt::Key_MediaNext || code == Qt::Key_MediaPrevious;
        if (media) {
            // Once per press: a held key's repeats and the release do nothing.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                handleKey(code);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
