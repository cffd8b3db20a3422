#pragma once

#include <QElapsedTimer>
#include <QStringView>

class QQuickView;

// What the start-up benchmark and the program's own test read: with
// TAVELO_EXIT_AFTER_HOME_FRAME set, a console line when each start-up step is
// done ("[Host] <step> at <ms> ms", counted from the start of main), and the
// program quits once the home screen's first titles have been drawn, with the
// resident memory at that frame (exit code 2 on its error view). Unset, it
// prints nothing and the program runs as usual.
class StartupProbe
{
public:
    StartupProbe(); // the clock starts here
    bool isOn() const { return _on; }

    void mark(QStringView step) const;
    // Marks the next frame the window draws.
    void markNextFrame(QQuickView &view, QStringView step) const;
    // Runs the event loop to its end, or, with the probe on, until the home
    // screen's first titles are drawn (3 when there is no home screen).
    int exec(QQuickView &view) const;

private:
    QElapsedTimer _sinceStart;
    bool _on = false;
};
