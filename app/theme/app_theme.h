#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The application's one dark theme: colours and the few fixed sizes that shape
// every screen. QML reads it as the singleton `AppTheme`; C++ uses the constants.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT)
    Q_PROPERTY(QColor hint READ hint CONSTANT)
    Q_PROPERTY(QColor chipBackground READ chipBackground CONSTANT)
    Q_PROPERTY(QColor downloadActive READ downloadActive CONSTANT)
    Q_PROPERTY(int desktopBreakpoint READ desktopBreakpoint CONSTANT)
    Q_PROPERTY(int themeAnimationMs READ themeAnimationMs CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)

public:
    static constexpr QRgb kAccent = 0xCAA62D;
    static constexpr QRgb kSecondary = 0xF59E0B;
    static constexpr QRgb kError = 0xEF4444;
    static constexpr QRgb kSuccess = 0x10B981;
    static constexpr QRgb kWarning = 0xF59E0B;
    static constexpr QRgb kPageBackground = 0x0F0F23;
    static constexpr QRgb kSurface = 0x1A1A2E;
    static constexpr QRgb kBackground = 0x121212;
    static constexpr QRgb kMutedText = 0xB0B0C0;
    static constexpr QRgb kHint = 0x6B7280;
    static constexpr QRgb kChipBackground = 0x16213E;
    static constexpr QRgb kDownloadActive = 0xFF9800; // orange: downloads running
    static constexpr int kDesktopBreakpoint = 600;     // logical px: wide layout from here
    static constexpr int kThemeAnimationMs = 200;

    static AppTheme &instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    // Loads the icon font from the resources; call once after the application object exists.
    static void loadFonts();

    QColor accent() const { return QColor(kAccent); }
    QColor secondary() const { return QColor(kSecondary); }
    QColor error() const { return QColor(kError); }
    QColor success() const { return QColor(kSuccess); }
    QColor pageBackground() const { return QColor(kPageBackground); }
    QColor surface() const { return QColor(kSurface); }
    QColor background() const { return QColor(kBackground); }
    QColor mutedText() const { return QColor(kMutedText); }
    QColor hint() const { return QColor(kHint); }
    QColor chipBackground() const { return QColor(kChipBackground); }
    QColor downloadActive() const { return QColor(kDownloadActive); }
    int desktopBreakpoint() const { return kDesktopBreakpoint; }
    int themeAnimationMs() const { return kThemeAnimationMs; }
    QString iconFont() const;

    // Width at which a window counts as desktop (wide) layout.
    Q_INVOKABLE static bool isDesktop(qreal windowWidth) { return windowWidth >= kDesktopBreakpoint; }

private:
    AppTheme() = default;
    static AppTheme *_instance;
};
