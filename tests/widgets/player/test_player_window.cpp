// The player view in a real window: mpv draws the sample HLS through the render
// item, the desktop controls sit over it, and full screen moves the picture.
#include "visible_text.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "theme/app_theme.h"
#include "playback/desktop_controls_model.h"
#include "video_surface.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(TaveloPlugin)

namespace {

// Distinct colours in the middle of a region: a decoded test picture has many, black has one.
int colourCount(const QImage &image, const QRect &region)
{
    QSet<QRgb> colours;
    for (int y = region.top(); y < region.bottom(); y += 4)
        for (int x = region.left(); x < region.right(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

class TestPlayerWindow : public QObject
{
    Q_OBJECT

    sample::SampleServer server;

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        QVERIFY(server.start());
    }

    void playsWithTheControls()
    {
        VideoOptions options;
        options.audioOutput = QStringLiteral("null");
        VideoController video(options);
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(960, 540);
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{"video", QVariant::fromValue(static_cast<AbstractVideoController *>(&video))}});
        view.setSource(QUrl("qrc:/Tavelo/widgets/player/PlayerGallery.qml"));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        auto *picture = view.rootObject()->findChild<VideoSurface *>();
        QVERIFY(picture);
        QSignalSpy frames(picture, &VideoSurface::frameRendered);

        // Opening waits for the render context, then plays.
        video.openUrl(QString::fromStdString(server.origin()) + "/media/hls/ts/index.m3u8");
        QTRY_VERIFY_WITH_TIMEOUT(video.isPlaying() && video.position() > 2.2, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 5000);
        QCOMPARE(video.videoSize(), QSize(320, 180));
        // The time label follows the position (a loaded machine may be a few seconds further on).
        auto labelShowsPosition = [&] {
            const int second = int(video.position());
            for (int s : {second - 1, second})
                if (findVisibleText(view.rootObject(), QStringLiteral("0:%1 / 0:48").arg(s, 2, 10, QChar('0'))))
                    return true;
            return false;
        };
        // The bar hides a moment after playback starts (how soon that is depends on the
        // machine): the pointer moving over the picture brings it back, as for a user.
        auto *controls = view.rootObject()->findChild<DesktopControlsModel *>();
        QVERIFY(controls);
        QTest::mouseMove(&view, QPoint(400, 250));
        QTest::mouseMove(&view, QPoint(480, 270));
        QTRY_VERIFY(controls->isBarVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(labelShowsPosition(),
                                  qPrintable(QStringLiteral("label \"%1\", bar shown %2, position %3")
                                                 .arg(controls->timeText())
                                                 .arg(controls->isBarVisible())
                                                 .arg(video.position())),
                                  5000);

        const QImage shot = view.grabWindow();
        QVERIFY(colourCount(shot, QRect(200, 100, 560, 250)) > 20); // the picture, not black
        QVERIFY(findVisibleText(view.rootObject(), "1x")); // the bar with its speed menu
        if (const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(shot.save(dir + "/player.png"));
        }

        // F switches to the full-screen route; its own controls answer Escape.
        QTest::keyClick(&view, Qt::Key_F);
        QTRY_VERIFY(picture->parentItem()->z() >= 1000);
        QVERIFY(findVisibleText(view.rootObject()->window()->contentItem(), "1x")); // a fresh control layer
        QTest::keyClick(&view, Qt::Key_Escape);
        QTRY_VERIFY(picture->parentItem()->z() < 1000);

        // Space pauses through the keyboard focus of the new control layer.
        QTest::keyClick(&view, Qt::Key_Space);
        QTRY_VERIFY(!video.isPlaying());
    }

    // The ad views' QML in a real window: the pre-roll plays, counts down and
    // ends at its length; the poster shows its countdown over a scrim.
    void adViews()
    {
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(960, 540);
        view.setInitialProperties({{"skipAfterSeconds", 5}, {"durationSeconds", 3},
                                   {"videoUrl", QString::fromStdString(server.origin()) + "/media/ads/preroll.mp4"}});
        view.setSource(QUrl("qrc:/Tavelo/widgets/ads/PrerollAdPlayer.qml"));
        QCOMPARE(view.status(), QQuickView::Ready);
        QObject *ad = view.rootObject();
        QSignalSpy complete(ad, SIGNAL(complete()));
        auto *picture = ad->findChild<VideoSurface *>();
        QVERIFY(picture);
        QSignalSpy frames(picture, &VideoSurface::frameRendered);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(findVisibleText(view.rootObject(), "Bỏ qua sau 4s"), 10000);
        // The countdown runs on its own clock; the picture is grabbed once it is drawn.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 10000);
        QVERIFY(findVisibleText(view.rootObject(), "Quảng cáo"));
        const QImage shot = view.grabWindow();
        QVERIFY(colourCount(shot, QRect(200, 100, 560, 300)) > 20);
        if (const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(shot.save(dir + "/preroll.png"));
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, 10000);

        QQuickView posterView;
        posterView.engine()->addImportPath(QStringLiteral("qrc:/"));
        posterView.setResizeMode(QQuickView::SizeRootObjectToView);
        posterView.resize(960, 720);
        posterView.setSource(QUrl("qrc:/Tavelo/widgets/player/PosterGallery.qml"));
        QCOMPARE(posterView.status(), QQuickView::Ready);
        posterView.rootObject()->setProperty("imageUrl", QString::fromStdString(server.origin()) + "/images/logo.jpg");
        posterView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&posterView));
        QMetaObject::invokeMethod(posterView.rootObject(), "openPoster");
        QTRY_VERIFY_WITH_TIMEOUT(findVisibleText(posterView.contentItem(), "5"), 5000);
        QTest::qWait(300); // the image fades in
        if (const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(posterView.grabWindow().save(dir + "/poster.png"));
    }
};

QTEST_MAIN(TestPlayerWindow)
#include "test_player_window.moc"
