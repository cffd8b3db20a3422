#include "startup/app_root.h"

#include "core/console.h"
#include "navigation/navigator.h"
#include "platform/images/network_image_cache.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>

AppRoot::AppRoot(Options options, QObject *parent)
    : QObject(parent)
    , _options(std::move(options))
{
}

AppRoot::~AppRoot()
{
    if (!_shown) {
        delete _root;
        delete _component;
    }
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
    // Text as the desktop draws it: glyphs rasterised by the font engine at
    // the size shown, sharp at the small sizes the screens use. Distance-field
    // glyphs (the default) are made for text that scales, and with a software
    // renderer they cost start-up time and memory for every glyph.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
}

void AppRoot::loadModules(QQmlEngine &engine)
{
    prepareEngine(engine);
    QQmlComponent imports(&engine);
    imports.setData("import QtQuick\n"
                    "import QtQuick.Controls\n"
                    "import QtQuick.Layouts\n"
                    "import QtQuick.Window\n"
                    "import Tavelo\n"
                    "QtObject {}\n",
                    QUrl());
    for (const QQmlError &error : imports.errors())
        Console::line(QStringLiteral("[AppRoot] ") + error.toString());
}

bool AppRoot::build(QQmlEngine &engine, QSizeF size)
{
    if (_component)
        return _root != nullptr;
    prepareEngine(engine);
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

    _component = new QQmlComponent(&engine, rootUrl(), QQmlComponent::PreferSynchronous);
    QObject *object = _component->isReady() ? _component->beginCreate(engine.rootContext()) : nullptr;
    _root = qobject_cast<QQuickItem *>(object);
    if (_root) {
        // Laid out at the window's size from the start, not once more when shown.
        _root->setSize(size);
        _component->completeCreate();
    } else {
        if (object) {
            _component->completeCreate();
            delete object;
        }
        for (const QQmlError &error : _component->errors())
            Console::line(QStringLiteral("[AppRoot] ") + error.toString());
        if (_component->errors().isEmpty())
            Console::line(QStringLiteral("[AppRoot] the root is not an item"));
        return false;
    }
    return true;
}

void AppRoot::show(QQuickView &view)
{
    if (!_root || _shown)
        return;
    _shown = true;
    _component->setParent(&view);
    view.setContent(rootUrl(), _component, _root);
    _swipe.attach(&view);

    Navigator &navigator = Navigator::instance();
    if (!_options.initialRoute.isEmpty() && !navigator.pushNamed(_options.initialRoute))
        Console::line(QStringLiteral("[AppRoot] no route for ") + _options.initialRoute);
}

bool AppRoot::load(QQuickView &view)
{
    if (!build(*view.engine(), view.size()))
        return false;
    show(view);
    return true;
}
