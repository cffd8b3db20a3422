#pragma once

#include "navigation/swipe_navigation.h"
#include "startup/desktop_analytics_observer.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QUrl>

#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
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
    // Lets `import Tavelo` find the module's QML files in the resources, and
    // sets how every window draws text and loads pictures.
    static void prepareEngine(QQmlEngine &engine);
    // Loads the modules the application's QML imports (their plugins), ahead
    // of building the root.
    static void loadModules(QQmlEngine &engine);

    // Builds the root with `engine` at `size`, outside any window (the program
    // builds it before it makes its window). False (with the errors on the
    // console) when the root cannot be created.
    bool build(QQmlEngine &engine, QSizeF size);
    // Puts the built root into `view`, whose engine must be the one it was built with.
    void show(QQuickView &view);

    // Both at once, in a view that already exists.
    bool load(QQuickView &view);

private:
    Options _options;
    QQmlComponent *_component = nullptr;     // the view's once shown
    QPointer<QQuickItem> _root;              // ours until shown, then the view's
    bool _shown = false;
    std::unique_ptr<DesktopAnalyticsObserver> _observer;
    SwipeNavigation _swipe;
};
