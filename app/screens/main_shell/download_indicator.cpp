/*
 * Keeps one flag telling whether the download engine has work, reached through callbacks held in
 * one process-wide slot. Each indicator copies that slot when it is built, so the hooks have to be
 * installed before then. start() loads, subscribes and evaluates once; later notifications come
 * back through evaluate().
 */
#include "screens/main_shell/download_indicator.h"

namespace {
DownloadEngineHooks &installedHooks()
{
    static DownloadEngineHooks hooks;
    return hooks;
}
} // namespace

void DownloadIndicator::setEngineHooks(DownloadEngineHooks hooks)
{
    installedHooks() = std::move(hooks);
}

const DownloadEngineHooks &DownloadIndicator::engineHooks()
{
    return installedHooks();
}

DownloadIndicator::DownloadIndicator(QObject *parent)
    : QObject(parent)
    , _hooks(installedHooks())
{
}

DownloadIndicator::~DownloadIndicator()
{
    // A token below zero means no listener was added, so there is nothing to take back.
    if (_token >= 0 && _hooks.removeListener)
        _hooks.removeListener(_token);
}

QCoro::Task<void> DownloadIndicator::start()
{
    if (!_hooks.anyActive)
        co_return;
    // The load can outlast the indicator; after the await this pointer tells whether the members
    // may still be touched.
    QPointer<DownloadIndicator> self(this);
    if (_hooks.ensureLoaded) {
        try {
            co_await _hooks.ensureLoaded();
        } catch (...) {
            // A saved list that cannot be read leaves the engine empty; the indicator stays off.
        }
        if (!self)
            co_return;
    }
    if (_hooks.addListener)
        _token = _hooks.addListener([self] {
            if (self)
                self->evaluate();
        });
    // Picks up tasks that were already active before the listener was added.
    evaluate();
}

void DownloadIndicator::evaluate()
{
    const bool active = _hooks.anyActive && _hooks.anyActive();
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
}
