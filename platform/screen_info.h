#pragma once

#include <QObject>
#include <QSize>

// The primary screen's size and the safe-area inset at the bottom.
class ScreenInfo : public QObject
{
    Q_OBJECT

public:
    static ScreenInfo &instance();

    // Logical size of the primary screen; empty when no screen exists.
    Q_INVOKABLE QSize primaryScreenSize() const;
    // Desktop windows have no system bars over the content.
    Q_INVOKABLE int bottomSafeInset() const { return 0; }

private:
    static ScreenInfo *_instance;
};
