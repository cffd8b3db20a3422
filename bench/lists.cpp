// Long lists: the program's list screen ("Mới nhất") in a wide window on a
// sample catalogue stretched to 1,000 titles, paged to its end the way a user
// scrolls: each time the last page's pictures are in, the grid is scrolled to
// its end, which asks for the next page.
// Figures: the time from a page's answer (its rows added to the list) to the
// next drawn frame, which shows its first cells; and the resident memory once
// the first screen of titles is drawn with its pictures, against the same with
// all 1,000 titles loaded (the grid at its end, pictures in).
// With TAVELO_LISTS_DIAG set, also what the resident memory comes down to once
// the decoded pictures are dropped, the script heap collected and the C heap trimmed.
// Needs a display (bench/lists.sh runs it under Xvfb).
#include "bench_support.h"
#include <QtQml/qqmlextensionplugin.h>

#include "config/app_config.h"
#include "malloc_tuning.h"
#include "navigation/navigator.h"
#include "platform/images/network_image_provider.h"
#include "platform/window_manager.h"
#include "sample_server.h"
#include "screens/video_list/video_list_model.h"
#include "startup/app_root.h"
#include "theme/app_theme.h"
#include "widgets/find_item.h"
#include "widgets/video_page_list.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(TaveloPlugin)

namespace {

using bench::median;
using bench::residentMb;

constexpr int kTitles = 1000;

// Waits until no picture has been decoded for a while (the visible cells' pictures are in).
void waitForPictures()
{
    DecodedImageCache &memory = DecodedImageCache::instance();
    int last = -1;
    for (int quiet = 0, i = 0; quiet < 4 && i < 100; ++i) {
        QTest::qWait(100);
        const int now = memory.count();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

} // namespace

int main(int argc, char **argv)
{
    tuneMallocForLongRun(); // as the program runs after its start-up
    qputenv("TAVELO_SAMPLE_LIST_LENGTH", QByteArray::number(kTitles));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppTheme::loadFonts();

    sample::SampleServer server;
    QTemporaryDir profile;
    if (!server.start() || !profile.isValid()) {
        std::fprintf(stderr, "lists: sample server or profile folder unavailable\n");
        return 1;
    }
    server.patchManifest(R"({"announcement":{"enabled":false},"ads":{"enabled":false}})");
    AppConfig::setOrigin(QString::fromStdString(server.origin()));
    AppConfig::setProfileDir(profile.path());

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1920, 1080);
    AppRoot root(AppRoot::Options{});
    if (!root.load(view))
        return 1;
    WindowManager::instance().setWindow(&view);
    view.show();
    view.requestActivate();
    if (!QTest::qWaitForWindowActive(&view))
        return 1;
    // The shell builds its other tabs a few seconds after start: let that settle first.
    QTest::qWait(5000);
    waitForPictures();

    Navigator::instance().pushScreen("video_list", {{"title", QStringLiteral("Mới nhất")},
                                                    {"filterType", QStringLiteral("sort")},
                                                    {"filterValue", QStringLiteral("latest")}});
    QQuickItem *stack = findItem(view.rootObject(), QStringLiteral("navigator"));
    auto page = [stack] { return stack->property("currentItem").value<QQuickItem *>(); };
    if (!QTest::qWaitFor([&] { return page() && page()->objectName() == QLatin1String("videoListScreen"); }, 10000)) {
        std::fprintf(stderr, "lists: the list screen did not open\n");
        return 1;
    }
    VideoListModel *model = page()->findChild<VideoListModel *>();
    QQuickItem *grid = findItem(page(), QStringLiteral("videoGrid"));
    if (!model || !grid) {
        std::fprintf(stderr, "lists: no list model or grid\n");
        return 1;
    }

    // A page's answer: its rows arrive; its cells: the next frame drawn.
    std::vector<double> append;
    QElapsedTimer answered;
    bool waitingForFrame = false;
    QObject::connect(model->videos(), &QAbstractItemModel::rowsInserted, &view, [&] {
        answered.start();
        waitingForFrame = true;
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (!waitingForFrame)
            return;
        waitingForFrame = false;
        append.push_back(answered.nsecsElapsed() / 1e6);
    }, Qt::DirectConnection);

    if (!QTest::qWaitFor([&] { return !model->loading() && !model->loadingMore() && model->videos()->count() > 0; }, 10000)) {
        std::fprintf(stderr, "lists: the first page did not arrive\n");
        return 1;
    }
    QTest::qWait(500);
    waitForPictures();
    const int firstCount = model->videos()->count();
    const double rssFirst = residentMb();
    const int firstPictures = DecodedImageCache::instance().count();

    // Page to the end: scroll to the end once the last page's pictures are in.
    QElapsedTimer clock;
    clock.start();
    while (model->hasMore() && clock.elapsed() < 180000) {
        const int before = model->videos()->count();
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        QMetaObject::invokeMethod(grid, "check");
        if (!QTest::qWaitFor([&] { return model->videos()->count() > before || (!model->loadingMore() && !model->hasMore()); }, 10000)) {
            std::fprintf(stderr, "lists: no further page after %d titles\n", before);
            return 1;
        }
        QTest::qWait(50);
        waitForPictures();
    }
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    QTest::qWait(500);
    waitForPictures();
    const int lastCount = model->videos()->count();
    const double rssLast = residentMb();

    std::printf("first screen: %d titles, resident %.1f MB (%d decoded pictures)\n", firstCount, rssFirst, firstPictures);
    std::printf("paged to the end: %d titles, resident %.1f MB (%d decoded pictures, %.1f MB)\n", lastCount, rssLast,
                DecodedImageCache::instance().count(), DecodedImageCache::instance().bytes() / 1048576.0);
    if (qEnvironmentVariableIsSet("TAVELO_LISTS_DIAG")) {
        DecodedImageCache::instance().clear();
        QTest::qWait(200);
        std::printf("diag: pictures cleared %.1f MB\n", residentMb());
        view.engine()->collectGarbage();
        QTest::qWait(200);
        std::printf("diag: gc %.1f MB\n", residentMb());
        malloc_trim(0);
        std::printf("diag: trim %.1f MB\n", residentMb());
    }
    if (append.empty() || lastCount < kTitles) {
        std::fprintf(stderr, "lists: paging stopped at %d titles\n", lastCount);
        return 1;
    }
    std::printf("answer to cells drawn: median %.1f ms, max %.1f ms over %zu pages\n", median(append),
                *std::max_element(append.begin(), append.end()), append.size());
    Navigator::instance().popToFirst();
    WindowManager::instance().setWindow(nullptr);
    std::printf("lists: rss_1000/rss_30 %.2f append_ms %.1f\n", rssLast / rssFirst, median(append));
    return 0;
}
