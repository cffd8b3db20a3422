// The `tavelo` program: owns the window, the QML engine and the event loop,
// registers the platform services and starts the application.
#include "graphics_driver_preload.h"
#include "home_titles_watch.h"
#include "malloc_tuning.h"
#include "plugins.h"
#include "sample_server_process.h"
#include "startup_arguments.h"
#include "startup_probe.h"
#include "window_geometry.h"

#include "config/app_config.h"
#include "core/console.h"
#include "platform/cloud_sdk.h"
#include "platform/plugin_registry.h"
#include "platform/screen_info.h"
#include "platform/window_manager.h"
#include "playback/desktop_services.h"
#include "startup/app_root.h"
#include "startup/service_wiring.h"
#include "startup/startup_sequence.h"
#include "theme/app_theme.h"
#include "providers/app_provider.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QScreen>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <QCoro/QCoroTask>

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>

#ifdef Q_OS_WIN
#include "win32/win32_host.h"
#endif

Q_IMPORT_QML_PLUGIN(TaveloPlugin)

namespace {

// Where the window goes: its geometry rule on the primary screen.
QRect windowRect()
{
    const QSize screen = ScreenInfo::instance().primaryScreenSize();
    if (screen.isEmpty())
        return QRect(0, 0, 1200, 800);
    const WindowGeometry g = windowGeometryFor(screen.width(), screen.height());
    const QPoint screenOrigin = QGuiApplication::primaryScreen()->geometry().topLeft();
    return QRect(screenOrigin.x() + g.x, screenOrigin.y() + g.y, g.width, g.height);
}

// Shows the window and returns once its first frame has been drawn (true),
// or the renderer has failed or two seconds have gone (false: a window that
// is never exposed, e.g. started minimised, must not hold the start-up).
bool showAndWaitForFirstFrame(QQuickView &view)
{
    QEventLoop wait;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &wait, [&wait] { wait.exit(1); }, Qt::QueuedConnection);
    QObject::connect(&view, &QQuickWindow::sceneGraphError, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(2000, &wait, &QEventLoop::quit);
    view.show();
    return wait.exec() == 1;
}

// The allocator's long-run setting once the start-up is over: the home
// screen's first titles or its error view on screen, or ten seconds at most.
void tuneMallocAfterStartup(QQuickView &view)
{
    auto done = std::make_shared<bool>(false);
    auto tune = [done] {
        if (*done)
            return;
        *done = true;
        tuneMallocForLongRun();
    };
    whenHomeTitlesDrawn(view, tune, tune);
    QTimer::singleShot(10000, &view, tune);
}

// Builds the application's QML, shows the window and runs the event loop;
// returns the program's exit code.
int showApplication(QGuiApplication &app, const StartupArguments &args, const StartupProbe &probe)
{
    // The engine outlives the view and the root, which are built with it.
    QQmlEngine engine;
    // The modules' plugins are loaded before the driver's load begins: both
    // need the dynamic loader, and the driver holds it for a long while.
    AppRoot::loadModules(engine);
    // The graphics driver loads on another core while the application's QML
    // is built; the window, made next, then finds it loaded.
    GraphicsDriverPreload driverPreload;
    driverPreload.start();

    AppRoot root(AppRoot::Options{args.route, ServiceWiring::analyticsSink()});
    const QRect geometry = windowRect();
    if (!root.build(engine, geometry.size())) {
        Console::line(QStringLiteral("[Host] the application root cannot be created"));
        return 1;
    }
    probe.mark(u"root built");

    QQuickView view(&engine, nullptr);
    view.setTitle(QStringLiteral("Tavelo"));
    view.setIcon(QIcon(QStringLiteral(":/assets/images/app_logo.png")));
    view.setColor(QColor(AppTheme::kPageBackground)); // the first frame is already the page colour
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setMinimumSize(QSize(360, 480));
    view.setGeometry(geometry);
    bool drawFailed = false;
    QObject::connect(&view, &QQuickWindow::sceneGraphError, &app, [&drawFailed](QQuickWindow::SceneGraphError, const QString &message) {
        Console::line(QStringLiteral("[Host] the window cannot be drawn: ") + message);
        drawFailed = true;
        QCoreApplication::exit(1);
    });

    // The window is up, in the page colour, before the application's QML goes
    // into it: the user sees it sooner, and the renderer is ready by then, so
    // the shell's first frame is drawn while the home screen takes in its
    // titles instead of holding the program until it is done.
#ifdef Q_OS_WIN
    // Before it is shown: no light title bar flashes up first.
    win32::followTitleBarTheme(reinterpret_cast<HWND>(view.winId()));
#endif
    if (showAndWaitForFirstFrame(view))
        probe.mark(u"window's first frame drawn");
    if (drawFailed)
        return 1;

    root.show(view);
    WindowManager::instance().setWindow(&view);
    // The media keys, the desktop's media controls and the download notifications.
    const DesktopServices desktopServices(view);
    if (!probe.isOn())
        ServiceWiring::mountManifestDialogs(view);
    probe.mark(u"root shown");
    probe.markNextFrame(view, u"first shell frame");
    tuneMallocAfterStartup(view);
    const int exitCode = probe.exec(view);
    WindowManager::instance().setWindow(nullptr);
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    tuneMallocForStartup();
    const StartupProbe probe;
#ifdef Q_OS_WIN
    win32::attachConsole();
    const bool comStarted = win32::initComApartment();
#endif
    // --help and --version answer at once: no display, window or QML is needed.
    if (const StartupArguments early = StartupArguments::parse(StartupArguments::fromArgv(argc, argv));
        early.help || early.version) {
        if (early.help)
            std::fputs(qPrintable(StartupArguments::usage()), stdout);
        else
            std::printf("%s\n", qPrintable(StartupArguments::versionLine()));
        return 0;
    }

    // Pictures get textures of their own rather than places in the shared
    // atlas: most are drawn through a shader effect (rounded corners), which
    // takes its picture out of the atlas into a copy, and the atlas itself is
    // a 2048 x 1024 texture (8 MB in memory with the software renderer) made
    // for the first small picture shown. Set before any window exists.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_SIZE_LIMIT"))
        qputenv("QSG_ATLAS_SIZE_LIMIT", "1");
    // The video layer renders through OpenGL: choose it before any window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("Tavelo"));
    QGuiApplication::setApplicationVersion(AppConfig::productVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("tavelo")); // matches the window to tavelo.desktop
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    const StartupArguments args = StartupArguments::parse(app.arguments().mid(1));
    if (!args.errors.isEmpty()) {
        for (const QString &error : args.errors)
            std::fprintf(stderr, "tavelo: %s\n", qPrintable(error));
        std::fputs(qPrintable(StartupArguments::usage()), stderr);
        return StartupArguments::kBadArgumentsExitCode;
    }
    if (!args.profileDir.isEmpty())
        AppConfig::setProfileDir(args.profileDir);
    if (!args.origin.isEmpty())
        AppConfig::setOrigin(args.origin);

    // With no catalogue configured, the bundled sample catalogue serves this run.
    std::unique_ptr<SampleServerProcess> sampleServer;
    if (AppConfig::origin().isEmpty()) {
        const QString program = SampleServerProcess::findProgram();
        sampleServer = std::make_unique<SampleServerProcess>();
        if (program.isEmpty()) {
            Console::line(QStringLiteral("[Host] no catalogue origin is configured and tavelo-sample-server was not found"));
        } else if (!sampleServer->start(program)) {
            Console::line(QStringLiteral("[Host] sample catalogue not started: ") + sampleServer->errorText());
        } else {
            AppConfig::setOrigin(sampleServer->origin());
            Console::line(QStringLiteral("[Host] sample catalogue at ") + sampleServer->origin());
        }
    }

    AppTheme::loadFonts();
    PluginRegistry &plugins = PluginRegistry::instance();
    registerPlugins(plugins);

    ServiceWiring::installDownloadIndicator();
    // The home data holder starts its requests now, so that their answers
    // arrive while the start-up steps run and the window is built.
    AppProvider::instance();
    QCoro::waitFor(StartupSequence::run(plugins, CloudOptions::fromBuildSettings(), ServiceWiring::startupHooks()));

    probe.mark(u"start-up sequence done");
    const int exitCode = showApplication(app, args, probe);
    plugins.clear();
    if (sampleServer)
        sampleServer->stop();
#ifdef Q_OS_WIN
    if (comStarted)
        win32::uninitCom();
#endif
    return exitCode;
}
