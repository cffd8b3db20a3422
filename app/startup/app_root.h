#pragma once

#include "startup/desktop_analytics_observer.h"
#include "startup/swipe_navigation.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QQmlEngine;
class QQuickView;

// The application root: the navigator with the main shell as its first page,
// the analytics observer, swipe navigation and an optional initial route.
class AppRoot : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString initialRoute;                           // e.g. "/detail/slug"; empty: none
        DesktopAnalyticsObserver::Sink logScreenView;   // empty: no analytics
    };

    explicit AppRoot(Options options, QObject *parent = nullptr);
    ~AppRoot() override;

    static QUrl rootUrl();
    // Lets `import Tavelo` find the module's QML files in the resources.
    static void prepareEngine(QQmlEngine &engine);

    // Loads the root into the view. False (with the errors on the console)
    // when the root cannot be created.
    bool load(QQuickView &view);

private:
    Options _options;
    std::unique_ptr<DesktopAnalyticsObserver> _observer;
    SwipeNavigation _swipe;
};
