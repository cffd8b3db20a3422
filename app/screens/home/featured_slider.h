#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The featured slider's paging: an endless strip of pages (page p shows title
// p mod n) that starts in the middle of a large range, and the auto-advance
// timer that restarts on every page change. The view animates; this decides.
class FeaturedSlider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool endless READ endless NOTIFY countChanged)
    Q_PROPERTY(int dotCount READ dotCount NOTIFY countChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY pageChanged)
    Q_PROPERTY(int activeDot READ activeDot NOTIFY pageChanged)
    Q_PROPERTY(bool attached READ attached WRITE setAttached NOTIFY attachedChanged)
    Q_PROPERTY(bool dragging READ dragging WRITE setDragging NOTIFY draggingChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(int advanceAnimationMs READ advanceAnimationMs CONSTANT)

public:
    static constexpr int kAdvanceMs = 6000;
    static constexpr int kAdvanceAnimationMs = 520;
    static constexpr int kMaxDots = 6;
    static constexpr int kStartCycles = 1000; // the start page is n × 1000 + 1

    explicit FeaturedSlider(QObject *parent = nullptr);

    // The number of titles. A new count, or a slider not initialised yet,
    // places the strip on its start page.
    void setCount(int count);
    // Forgets the position: the next setCount() goes back to the start page.
    void clearInitialised() { _initialised = false; }
    bool initialised() const { return _initialised; }

    int count() const { return _count; }
    bool endless() const { return _count >= 2; }
    int dotCount() const { return std::min(_count, kMaxDots); }
    int page() const { return _page; }
    int currentIndex() const { return indexOf(_page); }
    int activeDot() const;
    bool attached() const { return _attached; }
    void setAttached(bool attached);
    bool dragging() const { return _dragging; }
    void setDragging(bool dragging);
    // Whether the view can be seen (not under another tab or page, not scrolled
    // away, the window shown): a tick animates only then.
    bool shown() const { return _shown; }
    void setShown(bool shown);
    int advanceAnimationMs() const { return kAdvanceAnimationMs; }

    // The title shown on page `page` (never negative); 0 without titles.
    Q_INVOKABLE int indexOf(int page) const;
    // The view settled on a page (timer, drag, wheel, click): restarts the timer when it changed.
    Q_INVOKABLE void setPage(int page);
    static int startPage(int count);

    // Timer handler, public so tests drive it instead of waiting six seconds.
    void _onAdvanceTick();
    const QTimer &advanceTimer() const { return _timer; }

signals:
    void countChanged();
    void pageChanged();
    void attachedChanged();
    void draggingChanged();
    void shownChanged();
    // The view moves to `page` at once (start page) ...
    void jumpRequested(int page);
    // ... or animates there (auto-advance) and then reports it with setPage().
    void advanceRequested(int page);

private:
    int _count = 0;
    int _page = 0;
    bool _initialised = false;
    bool _attached = false;
    bool _dragging = false;
    bool _shown = true;
    QTimer _timer;
};
