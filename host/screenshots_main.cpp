// tavelo-screenshots OUTDIR: opens the application root on the sample
// catalogue and saves a picture of each shell state, a toast and the cards
// gallery, at a narrow and a wide window.
#include "plugins.h"
#include "sample_server_process.h"

#include "config/app_config.h"
#include "core/console.h"
#include "navigation/navigator.h"
#include "navigation/screen_table.h"
#include "platform/cloud_sdk.h"
#include "platform/plugin_registry.h"
#include "startup/app_root.h"
#include "startup/startup_sequence.h"
#include "theme/app_notify.h"
#include "theme/app_theme.h"
#include "widgets/card_gallery_model.h"
#include "widgets/find_item.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <clocale>

Q_IMPORT_QML_PLUGIN(TaveloPlugin)

namespace {

constexpr int kNarrow = 500;
constexpr int kWide = 1300;
constexpr int kHeight = 860;

QCoro::Task<void> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}


class Shooter
{
public:
    Shooter(QQuickView &view, QString dir) : _view(view), _dir(std::move(dir)) {}

    QCoro::Task<void> shoot(const QString &name, int width, int settleMs = 700)
    {
        _view.resize(width, kHeight);
        co_await pause(settleMs);
        const QImage image = _view.grabWindow();
        const QString path = QDir(_dir).filePath(name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(path)) {
            Console::line(QStringLiteral("[screenshots] could not save ") + path);
            ++_failures;
        } else {
            Console::line(QStringLiteral("[screenshots] ") + path);
        }
    }
    int failures() const { return _failures; }

private:
    QQuickView &_view;
    QString _dir;
    int _failures = 0;
};

QCoro::Task<int> run(QQuickView &view, const QString &dir)
{
    Shooter shooter(view, dir);
    co_await pause(2500); // the home tab's titles and posters arrive

    co_await shooter.shoot(QStringLiteral("shell-wide"), kWide);
    co_await shooter.shoot(QStringLiteral("shell-narrow"), kNarrow, 1200);

    AppNotify::instance().success(QStringLiteral("Đã thêm vào danh sách Xem sau"));
    co_await shooter.shoot(QStringLiteral("toast-success-wide"), kWide, 600);
    AppNotify::instance().error(QStringLiteral(
        "Không tải được danh sách phim. Máy chủ không trả lời trong thời gian cho phép, "
        "vui lòng kiểm tra kết nối mạng rồi thử lại sau ít phút. Nếu lỗi vẫn tiếp diễn, "
        "hãy khởi động lại ứng dụng."));
    co_await shooter.shoot(QStringLiteral("toast-error-narrow"), kNarrow, 900);
    AppNotify::instance().warning(QStringLiteral("Đang tải 2 tập phim"));
    co_await pause(3600);

    // Tabs: the third tab's page, then back home.
    if (auto *tab = findItem(view.rootObject(), QStringLiteral("tabItem2")))
        QMetaObject::invokeMethod(tab, "clicked");
    co_await shooter.shoot(QStringLiteral("shell-tab-explore-wide"), kWide);
    if (auto *tab = findItem(view.rootObject(), QStringLiteral("tabItem0")))
        QMetaObject::invokeMethod(tab, "clicked");

    // An action whose screen is not built yet.
    Navigator::instance().pushScreen(QStringLiteral("downloads"));
    co_await shooter.shoot(QStringLiteral("action-placeholder-narrow"), kNarrow);
    Navigator::instance().maybePop();
    co_await pause(400);

    // The cards gallery with the catalogue's titles.
    CardGalleryModel titles;
    co_await titles.load();
    PageRoute gallery;
    gallery.screenClass = QStringLiteral("CardGallery");
    gallery.component = QUrl(QStringLiteral("qrc:/Tavelo/widgets/CardGallery.qml"));
    gallery.properties = {{QStringLiteral("videos"), titles.videos()}};
    Navigator::instance().pushRoute(gallery);
    co_await shooter.shoot(QStringLiteral("gallery-wide"), kWide, 2500);
    co_await shooter.shoot(QStringLiteral("gallery-narrow"), kNarrow, 1200);
    if (auto *page = view.rootObject() ? findItem(view.rootObject(), QStringLiteral("cardGallery")) : nullptr) {
        if (auto *flick = page->childItems().value(0)) {
            flick->setProperty("contentY", flick->property("contentHeight").toReal() - kHeight);
        }
    }
    co_await shooter.shoot(QStringLiteral("gallery-placeholders-wide"), kWide, 1000);
    co_return shooter.failures();
}

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QString dir = app.arguments().value(1, QStringLiteral("screenshots"));
    QDir().mkpath(dir);

    SampleServerProcess server;
    const QString program = SampleServerProcess::findProgram();
    if (program.isEmpty() || !server.start(program)) {
        Console::line(QStringLiteral("[screenshots] the sample catalogue cannot be started: ") + server.errorText());
        return 1;
    }
    AppConfig::setOrigin(server.origin());
    AppConfig::setProfileDir(QDir(dir).filePath(QStringLiteral("profile")));

    AppTheme::loadFonts();
    registerPlugins(PluginRegistry::instance());
    QCoro::waitFor(StartupSequence::run(PluginRegistry::instance(), CloudOptions::fromBuildSettings(), {}));

    QQuickView view;
    view.setTitle(QStringLiteral("Tavelo"));
    view.setColor(QColor(AppTheme::kPageBackground));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(kWide, kHeight);
    AppRoot root(AppRoot::Options{});
    if (!root.load(view))
        return 1;
    view.show();
    const int failures = QCoro::waitFor(run(view, dir));
    server.stop();
    return failures == 0 ? 0 : 1;
}
