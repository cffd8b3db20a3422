#include "startup/app_root.h"

#include "core/console.h"
#include "platform/images/network_image_cache.h"
#include "startup/navigator.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QQuickView>

AppRoot::AppRoot(Options options, QObject *parent)
    : QObject(parent)
    , _options(std::move(options))
{
}

AppRoot::~AppRoot()
{
    if (_observer)
        Navigator::instance().removeObserver(_observer.get());
}

QUrl AppRoot::rootUrl()
{
    return QUrl(QStringLiteral("qrc:/Tavelo/qml/Main.qml"));
}

void AppRoot::prepareEngine(QQmlEngine &engine)
{
    const QString resources = QStringLiteral("qrc:/");
    if (!engine.importPathList().contains(resources))
        engine.addImportPath(resources);
    // Every `Image` loads through the image cache (header, disk cache).
    if (!engine.networkAccessManagerFactory())
        engine.setNetworkAccessManagerFactory(&NetworkImageCache::instance());
}

bool AppRoot::load(QQuickView &view)
{
    prepareEngine(*view.engine());
    Navigator &navigator = Navigator::instance();
    navigator.reset();
    if (_options.logScreenView) {
        _observer = std::make_unique<DesktopAnalyticsObserver>(_options.logScreenView);
        navigator.addObserver(_observer.get());
    }
    PageRoute shell;
    shell.screenId = QStringLiteral("main_shell");
    shell.screenClass = QStringLiteral("MainShell");
    navigator.setRoot(shell);

    view.setSource(rootUrl());
    if (view.status() != QQuickView::Ready || !view.rootObject()) {
        for (const QQmlError &error : view.errors())
            Console::line(QStringLiteral("[AppRoot] ") + error.toString());
        return false;
    }
    _swipe.attach(&view);

    if (!_options.initialRoute.isEmpty() && !navigator.pushNamed(_options.initialRoute))
        Console::line(QStringLiteral("[AppRoot] no route for ") + _options.initialRoute);
    return true;
}
