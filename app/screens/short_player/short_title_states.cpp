/*
 * Keeps one state per feed title in a map keyed by slug, where the state owns the title's player
 * if it has one. Every way of dropping a player (renew, releaseDistant, forget, clear) goes
 * through release(), which tells the `_released` callback first and then hands ownership to
 * releasePlayer. The map entry outlives its player unless the title is forgotten or the map
 * cleared.
 */
#include "short_title_states.h"

#include "playback/playback_core.h"

#include <QObject>
#include <QTimer>

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

const EpisodeInput *ShortTitleState::episode() const
{
    if (!server || episodeIndex < 0 || episodeIndex >= server->serverData.size())
        return nullptr;
    return &server->serverData[episodeIndex];
}

void ShortTitleState::fail(const QString &why)
{
    phase = Phase::Failed;
    error = why;
    // Reset on each failure, so a caller that reports one during playback has to set this flag
    // after fail(), not before.
    failedWhilePlaying = false;
}

ShortTitleStates::ShortTitleStates(QObject *trimContext, std::function<void(AbstractVideoController *)> released)
    : _trimContext(trimContext), _released(std::move(released))
{
}

ShortTitleState *ShortTitleStates::find(const QString &slug)
{
    const auto it = _states.find(slug);
    return it == _states.end() ? nullptr : &it->second;
}

const ShortTitleState *ShortTitleStates::find(const QString &slug) const
{
    const auto it = _states.find(slug);
    return it == _states.end() ? nullptr : &it->second;
}

ShortTitleState &ShortTitleStates::renew(const QString &slug)
{
    ShortTitleState &state = _states[slug];
    // Has to precede the reset below: assigning a fresh state would destroy the old controller on
    // the spot, without the callback and without the later timing. A slug seen for the first time
    // has no controller, so nothing happens.
    release(state);
    state = ShortTitleState{};
    return state;
}

void ShortTitleStates::release(ShortTitleState &state)
{
    if (!state.controller)
        return;
    // Only the two phases that imply a player fall back; a Failed title stays Failed and keeps its
    // error.
    if (state.phase == ShortTitleState::Phase::Opening || state.phase == ShortTitleState::Phase::Playing)
        state.phase = ShortTitleState::Phase::Fetched;
    _released(state.controller.get());
    releasePlayer(std::move(state.controller), ReleaseTiming::Later);
}

bool ShortTitleStates::releaseDistant(int index, const std::function<int(const QString &)> &indexOf)
{
    bool released = false;
    for (auto &[slug, state] : _states) {
        if (!state.controller)
            continue;
        const int at = indexOf(slug);
        // With `index` 5, the players of pages 4, 5 and 6 stay, while those of 3 and 7 go.
        if (at < 0 || std::abs(at - index) > 1) {
            release(state);
            released = true;
        }
    }
    return released;
}

void ShortTitleStates::forget(const QString &slug)
{
    const auto it = _states.find(slug);
    if (it == _states.end())
        return;
    release(it->second);
    _states.erase(it);
}

void ShortTitleStates::clear()
{
    for (auto &[slug, state] : _states)
        release(state);
    _states.clear();
}

void ShortTitleStates::trimSoon()
{
#ifdef __GLIBC__
    // A released player's decoder buffers are freed by mpv's threads, into heap
    // arenas that glibc keeps mapped: once its core is gone (the picture's
    // client lets it go on the render thread), give the free pages back, so a
    // long walk through the feed does not keep growing the resident set.
    QTimer::singleShot(kTrimDelayMs, _trimContext, [] { malloc_trim(0); });
#endif
}

int ShortTitleStates::livePlayers() const
{
    int alive = 0;
    for (const auto &[slug, state] : _states)
        alive += state.controller ? 1 : 0;
    return alive;
}
