// The poster ad as a modal dialog in a real window: `show` returns only when
// the poster has closed (its button after the countdown, by itself after a
// broken image, or because its screen went away), the scrim does not close it,
// and the picture is cut to the rounded corners.
#include "test_temp.h"
#include "config/app_config.h"
#include "core/console.h"
#include "poster_ad_overlay.h"
#include "poster_ad_state.h"
#include "sample_server.h"
#include "startup/app_root.h"
#include "theme/app_theme.h"
#include "widgets/find_item.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TaveloPlugin)

namespace {

QCoro::Task<void> showAndMark(QQuickItem *context, ManifestPosterAd ad, bool *done)
{
    co_await PosterAdOverlay::show(context, ad);
    *done = true;
}

bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }
bool isFullRed(QRgb pixel) { return qRed(pixel) >= 250 && qGreen(pixel) < 10 && qBlue(pixel) < 10; }

} // namespace

class TestPosterAdOverlay : public QObject
{
    Q_OBJECT

    QTemporaryDir folder{testTemplate("poster")};
    std::unique_ptr<sample::SampleServer> server;
    QString page;
    QStringList lines;

    ManifestPosterAd ad(const QString &file) const
    {
        ManifestPosterAd poster;
        poster.imageUrl = QString::fromStdString(server->origin()) + "/images/" + file;
        return poster;
    }

    // A screen in a real window, prepared as the app prepares its engine.
    std::unique_ptr<QQuickView> openScreen()
    {
        auto view = std::make_unique<QQuickView>();
        AppRoot::prepareEngine(*view->engine());
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(720, 900);
        view->setSource(QUrl::fromLocalFile(page));
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view;
    }

    static QObject *popupOf(QQuickView &view) { return view.rootObject()->findChild<QObject *>("posterAdOverlay"); }
    static PosterAdState *stateOf(QObject *popup)
    {
        return popup ? qobject_cast<PosterAdState *>(popup->property("posterState").value<QObject *>()) : nullptr;
    }
    static void click(QQuickView &view, QPoint at) { QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at); }
    static QPoint centreOf(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        AppConfig::setProfileDir(folder.filePath("profile")); // a disk cache of this run only
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();

        // One plain red poster: any red pixel outside the rounded shape shows a missing clip.
        QDir().mkpath(folder.filePath("images"));
        QImage red(300, 450, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder.filePath("images/red.png")));
        sample::SampleServer::Options options;
        options.imagesDir = folder.filePath("images").toStdString();
        server = std::make_unique<sample::SampleServer>(options);
        QVERIFY(server->start());

        page = folder.filePath("Screen.qml");
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nRectangle { color: \"#0F0F23\" }\n");
    }
    void init()
    {
        lines.clear();
        Console::setSink([this](const QString &line) { lines << line; });
    }
    void cleanup() { Console::setSink({}); }

    void closesByItsButtonOnly()
    {
        auto view = openScreen();
        QVERIFY(view);
        bool done = false;
        auto task = showAndMark(view->rootObject(), ad("red.png"), &done);
        QPointer<QObject> popup = popupOf(*view);
        PosterAdState *state = stateOf(popup);
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), 5000);
        QVERIFY(!state->isFailed());

        // The picture fills the rounded frame, its corners cut away; the scrim darkens the screen.
        QQuickItem *frame = findItem(view->contentItem(), "posterFrame");
        QVERIFY(frame);
        const QRect box = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())).toRect();
        QTRY_VERIFY(isFullRed(view->grabWindow().pixel(box.center()))); // faded in
        const QImage shot = view->grabWindow();
        if (const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(shot.save(dir + "/poster_dialog.png"));
        QVERIFY(isRed(shot.pixel(box.center().x(), box.top() + 1)));  // the picture reaches the edge
        QVERIFY(isRed(shot.pixel(box.left() + 1, box.center().y())));
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
            const QPoint inside(corner.x() + (corner.x() == box.left() ? 1 : -1), corner.y() + (corner.y() == box.top() ? 1 : -1));
            QVERIFY2(!isRed(shot.pixel(inside)), qPrintable(QString("corner %1,%2").arg(inside.x()).arg(inside.y())));
        }
        const QRgb scrim = shot.pixel(box.left() / 2, view->height() - 10);
        QVERIFY2(qBlue(scrim) < 10, qPrintable(QString::number(scrim, 16))); // #0F0F23 under 87 % black

        // Neither the scrim, Escape nor the button during the countdown closes it.
        QQuickItem *button = findItem(view->contentItem(), "posterCloseButton");
        QVERIFY(button);
        click(*view, QPoint(10, view->height() - 10));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        click(*view, centreOf(button));
        QTest::qWait(100);
        QVERIFY(popup && popup->property("visible").toBool());
        QVERIFY(!done);

        for (int i = 0; i < PosterAdState::kCountdownStart; ++i)
            state->tick(); // the one-second ticker's handler
        QVERIFY(state->canClose());
        click(*view, centreOf(button));
        QTRY_VERIFY(done);
        QTRY_VERIFY(!popup); // gone, not just hidden
    }

    void brokenPosterClosesItself()
    {
        auto view = openScreen();
        QVERIFY(view);
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        auto task = showAndMark(view->rootObject(), ad("missing.jpg"), &done);
        PosterAdState *state = stateOf(popupOf(*view));
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed()))); // a second after the failure
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("[PosterAd] load failed: " + ad("missing.jpg").imageUrl + " error="));
        QVERIFY(!popupOf(*view));
    }

    // The awaiting caller goes on when the screen or its window goes first.
    void endsWithItsScreen_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("window closed") << true;
        QTest::newRow("screen item deleted") << false;
    }
    void endsWithItsScreen()
    {
        QFETCH(bool, wholeWindow);
        auto view = openScreen();
        QVERIFY(view);
        bool done = false;
        auto task = showAndMark(view->rootObject(), ad("red.png"), &done);
        QPointer<QObject> popup = popupOf(*view);
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("visible").toBool());
        if (wholeWindow)
            view.reset();
        else
            delete view->rootObject();
        QTRY_VERIFY(done);
        QVERIFY(!popup);
    }

    void noWindowEndsAtOnce()
    {
        QQuickItem loose;
        bool done = false;
        auto task = showAndMark(&loose, ad("red.png"), &done);
        QVERIFY(done);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("[PosterAd] no window to show the poster in"));
    }
};

QTEST_MAIN(TestPosterAdOverlay)
#include "test_poster_ad_overlay.moc"
