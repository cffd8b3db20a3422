/*
 * Times the start-up steps and ends a measured run. The clock starts in the constructor, mark()
 * prints against it, and exec() replaces the plain event loop: with the probe on, it waits for the
 * home titles and turns the outcome into exit code 0, 2 or 3.
 */
#include "startup_probe.h"

#include "home_titles_watch.h"
#include "process_memory.h"

#include "core/console.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQuickView>

// The variable's presence switches the probe on, so even an empty value counts.
StartupProbe::StartupProbe()
    : _on(qEnvironmentVariableIsSet("TAVELO_EXIT_AFTER_HOME_FRAME"))
{
    _sinceStart.start();
}

void StartupProbe::mark(QStringView step) const
{
    if (_on)
        Console::line(QStringLiteral("[Host] %1 at %2 ms").arg(step).arg(_sinceStart.elapsed()));
}

void StartupProbe::markNextFrame(QQuickView &view, QStringView step) const
{
    if (!_on)
        return;
    // The step is copied into a QString because the view's text may be gone by the time the frame
    // arrives. The connection is dropped after one frame.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [this, step = step.toString()] { mark(step); },
                     Qt::SingleShotConnection);
}

int StartupProbe::exec(QQuickView &view) const
{
    if (!_on)
        return QCoreApplication::exec();
    const auto quit = [](int code) {
        // Queued: the titles may be drawn before the event loop runs.
        QMetaObject::invokeMethod(qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    };
    const bool waiting = whenHomeTitlesDrawn(
        view,
        [this, quit] {
            // The wall clock too: the benchmark measures from before the process was started.
            Console::line(QStringLiteral("[Host] home data drawn at %1 ms (epoch %2 ms)")
                              .arg(_sinceStart.elapsed())
                              .arg(QDateTime::currentMSecsSinceEpoch()));
            // Read after the time is printed, so the cost of reading memory is not in that figure.
            const ResidentMemory memory = residentMemory();
            Console::line(QStringLiteral("[Host] resident at that frame: peak %1 kB, now %2 kB")
                              .arg(memory.peakKb)
                              .arg(memory.currentKb));
            quit(0);
        },
        [quit] { quit(2); }, [this] { mark(u"home titles ready"); });
    if (!waiting) {
        Console::line(QStringLiteral("[Host] no home screen to wait for"));
        // No callback would ever call quit(), so entering the event loop here would hang the
        // benchmark.
        return 3;
    }
    return QCoreApplication::exec();
}
