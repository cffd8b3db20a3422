#pragma once

// Calls `callback` on `context`'s thread once `window` has drawn a frame that
// was synchronised with the items after this call: the first frame that shows
// what the GUI thread has just changed. With the threaded render loop a frame
// already being drawn was synchronised before, and its frameSwapped comes first.
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>

#include <atomic>
#include <functional>
#include <memory>

inline void afterNextSyncedFrame(QQuickWindow *window, QObject *context, std::function<void()> callback)
{
    struct State
    {
        std::atomic_bool synced{false};
        std::atomic_bool done{false};
        QMetaObject::Connection onSync;
        QMetaObject::Connection onSwap;
    };
    auto state = std::make_shared<State>();
    // Both on the render thread (or the GUI thread with the basic render loop).
    state->onSync = QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [state] {
        state->synced = true;
    }, Qt::DirectConnection);
    QPointer<QObject> target(context);
    state->onSwap = QObject::connect(window, &QQuickWindow::frameSwapped, window, [state, target, callback] {
        if (!state->synced || state->done.exchange(true))
            return;
        QObject::disconnect(state->onSync);
        QObject::disconnect(state->onSwap);
        if (target)
            QMetaObject::invokeMethod(target, callback, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    window->update();
}
