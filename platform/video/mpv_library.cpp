/*
 * Opens libmpv at run time and fills a table of function pointers from it. load() makes the one
 * attempt, loaded() keeps its outcome in a static, and get() and loadError() both read that
 * outcome. Whichever is called first therefore pays for the loading, and a failure is remembered
 * rather than tried again.
 */
#include "platform/video/mpv_library.h"

#include <QLibrary>
#include <QStringList>


namespace {

struct Loaded
{
    MpvLibrary library;
    QString error;
    bool ok = false;
};

// The function type is deduced from the field, so the cast takes the signature the mpv header
// declares. A missing symbol is noted and the work goes on, so that the error names all of them at
// once.
template <typename Function>
void resolve(QLibrary &library, Function &target, const char *name, QStringList &missing)
{
    target = reinterpret_cast<Function>(library.resolve(name));
    if (!target)
        missing.append(QString::fromLatin1(name));
}

Loaded load()
{
    Loaded result;
    // The installed major version first; the unversioned names are what Windows builds ship.
    const QList<std::pair<QString, int>> candidates = {
        {QStringLiteral("mpv"), 2}, {QStringLiteral("libmpv-2"), -1}, {QStringLiteral("mpv-2"), -1}, {QStringLiteral("mpv"), -1}};
    // Destroying a QLibrary does not unload what it opened, so the pointers outlive this local.
    QLibrary library;
    QStringList failures;
    for (const auto &[name, version] : candidates) {
        // On Linux "mpv" with version 2 means libmpv.so.2; -1 marks a name to be tried without a
        // version.
        if (version >= 0)
            library.setFileNameAndVersion(name, version);
        else
            library.setFileName(name);
        if (library.load())
            break;
        // Kept now, since the next attempt replaces the error text.
        failures.append(library.errorString());
    }
    if (!library.isLoaded()) {
        result.error = QStringLiteral("libmpv could not be loaded: ") + failures.join(QStringLiteral("; "));
        return result;
    }

    MpvLibrary &mpv = result.library;
    QStringList missing;
    resolve(library, mpv.create, "mpv_create", missing);
    resolve(library, mpv.createClient, "mpv_create_client", missing);
    resolve(library, mpv.initialize, "mpv_initialize", missing);
    resolve(library, mpv.destroy, "mpv_destroy", missing);
    resolve(library, mpv.terminateDestroy, "mpv_terminate_destroy", missing);
    resolve(library, mpv.setOptionString, "mpv_set_option_string", missing);
    resolve(library, mpv.setProperty, "mpv_set_property", missing);
    resolve(library, mpv.setPropertyString, "mpv_set_property_string", missing);
    resolve(library, mpv.setPropertyAsync, "mpv_set_property_async", missing);
    resolve(library, mpv.getPropertyString, "mpv_get_property_string", missing);
    resolve(library, mpv.observeProperty, "mpv_observe_property", missing);
    resolve(library, mpv.command, "mpv_command", missing);
    resolve(library, mpv.commandAsync, "mpv_command_async", missing);
    resolve(library, mpv.waitEvent, "mpv_wait_event", missing);
    resolve(library, mpv.setWakeupCallback, "mpv_set_wakeup_callback", missing);
    resolve(library, mpv.errorString, "mpv_error_string", missing);
    resolve(library, mpv.free, "mpv_free", missing);
    resolve(library, mpv.renderContextCreate, "mpv_render_context_create", missing);
    resolve(library, mpv.renderContextFree, "mpv_render_context_free", missing);
    resolve(library, mpv.renderContextRender, "mpv_render_context_render", missing);
    resolve(library, mpv.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback", missing);
    resolve(library, mpv.renderContextGetInfo, "mpv_render_context_get_info", missing);
    if (!missing.isEmpty()) {
        result.error = QStringLiteral("libmpv (%1) lacks %2").arg(library.fileName(), missing.join(QStringLiteral(", ")));
        // Pointers resolved so far may dangle after this; ok is still false, so get() does not
        // hand them out.
        library.unload();
        return result;
    }
    // Never unloaded: its threads and callbacks may outlive any one player.
    result.ok = true;
    return result;
}

const Loaded &loaded()
{
    // C++ initialises a local static once, and other threads arriving meanwhile wait for it.
    static const Loaded instance = load();
    return instance;
}

} // namespace

const MpvLibrary *MpvLibrary::get()
{
    const Loaded &result = loaded();
    return result.ok ? &result.library : nullptr;
}

// Loads the library if nothing has yet; empty after a success.
QString MpvLibrary::loadError()
{
    return loaded().error;
}
