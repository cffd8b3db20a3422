// The `tavelo` program: owns the window, the QML engine and the event loop,
// registers the platform services and starts the application.
#include "graphics_driver_preload.h"
#include "malloc_tuning.h"
#include "plugins.h"
#include "process_memory.h"
#include "sample_server_process.h"
#include "startup_arguments.h"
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
#include "screens/home/home_screen_model.h"
#include "widgets/find_item.h"

#include <QDateTime>
#include <QElapsedTimer>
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

// Calls `drawn` once the home screen's first titles (the featured slider, the
// ranking, the latest titles and the rows) have been drawn, and `failed` when
// it shows its error view instead. False when there is no home screen to wait for.
bool whenHomeTitlesDrawn(QQuickView &view, std::function<void()> drawn, std::function<void()> failed,
                         std::function<void()> ready = {})
{
    QQuickItem *home = findItem(view.rootObject(), QStringLiteral("homeScreen"));
    auto *model = home ? qobject_cast<HomeScreenModel *>(home->property("model").value<QObject *>()) : nullptr;
    if (!model)
        return false;
    // Reported once: a refresh may take the titles away and bring them back.
    auto readyOnce = std::make_shared<bool>(false);
    auto onReady = [readyOnce, ready = std::move(ready)] {
        if (!*readyOnce && ready)
            ready();
        *readyOnce = true;
    };
    QObject::connect(model, &HomeScreenModel::titlesReadyChanged, &view, [model, onReady] {
        if (model->titlesReady())
            onReady();
    });
    // The home screen follows its own frames (it turns true once, at the first
    // frame synchronised after the titles came in).
    if (model->titlesDrawn())
        drawn();
    else
        QObject::connect(model, &HomeScreenModel::titlesDrawnChanged, &view, drawn, Qt::SingleShotConnection);
    QObject::connect(model, &HomeScreenModel::providerStateChanged, &view, [model, failed = std::move(failed)] {
        if (model->showError())
            failed();
    });
    if (model->titlesReady())
        onReady();
    return true;
}

// For the start-up benchmark and the program's test: quit once the home
// screen's first titles have been drawn (exit code 2 on its error view).
bool exitAfterHomeFrame(QQuickView &view, const QElapsedTimer &sinceStart)
{
    const bool waiting = whenHomeTitlesDrawn(
        view,
        [&sinceStart] {
            // The wall clock too: the benchmark measures from before the process was started.
            Console::line(QStringLiteral("[Host] home data drawn at %1 ms (epoch %2 ms)")
                              .arg(sinceStart.elapsed())
                              .arg(QDateTime::currentMSecsSinceEpoch()));
            const ResidentMemory memory = residentMemory();
            Console::line(QStringLiteral("[Host] resident at that frame: peak %1 kB, now %2 kB")
                              .arg(memory.peakKb)
                              .arg(memory.currentKb));
            // Queued: the titles may be drawn before the event loop runs.
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        },
        [] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(2); }, Qt::QueuedConnection); },
        [&sinceStart] { Console::line(QStringLiteral("[Host] home titles ready at %1 ms").arg(sinceStart.elapsed())); });
    if (!waiting)
        Console::line(QStringLiteral("[Host] no home screen to wait for"));
    return waiting;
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
int showApplication(QGuiApplication &app, const StartupArguments &args, bool benchMode, const QElapsedTimer &sinceStart)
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
    if (benchMode)
        Console::line(QStringLiteral("[Host] root built at %1 ms").arg(sinceStart.elapsed()));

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
    if (showAndWaitForFirstFrame(view) && benchMode)
        Console::line(QStringLiteral("[Host] window's first frame drawn at %1 ms").arg(sinceStart.elapsed()));
    if (drawFailed)
        return 1;

    root.show(view);
    WindowManager::instance().setWindow(&view);
    // The media keys, the desktop's media controls and the download notifications.
    const DesktopServices desktopServices(view);
    if (!benchMode)
        ServiceWiring::mountManifestDialogs(view);
    if (benchMode) {
        Console::line(QStringLiteral("[Host] root shown at %1 ms").arg(sinceStart.elapsed()));
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&sinceStart] {
            Console::line(QStringLiteral("[Host] first shell frame at %1 ms").arg(sinceStart.elapsed()));
        }, Qt::SingleShotConnection);
    }
    tuneMallocAfterStartup(view);
    int exitCode = 3;
    if (!benchMode || exitAfterHomeFrame(view, sinceStart))
        exitCode = app.exec();
    WindowManager::instance().setWindow(nullptr);
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    tuneMallocForStartup();
    QElapsedTimer sinceStart;
    sinceStart.start();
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

    const bool benchMode = qEnvironmentVariableIsSet("TAVELO_EXIT_AFTER_HOME_FRAME");
    if (benchMode)
        Console::line(QStringLiteral("[Host] start-up sequence done at %1 ms").arg(sinceStart.elapsed()));
    const int exitCode = showApplication(app, args, benchMode, sinceStart);
    plugins.clear();
    if (sampleServer)
        sampleServer->stop();
#ifdef Q_OS_WIN
    if (comStarted)
        win32::uninitCom();
#endif
    return exitCode;
}
