// The home screen as a screen reader sees it through the desktop's
// accessibility bus (AT-SPI, on a private session bus): the first card of the
// latest titles is found by its title's name as a push button or link, and
// pressing it there opens the title's detail screen. A toast is announced to
// the reader as an alert with its message.
#include "app_window.h"

#include "data/repository/video_repository.h"
#include "sample_server.h"

#include "theme/app_notify.h"

#include <QAccessible>
#include <QProcess>

namespace {

// The alerts the bridge is told about.
QStringList g_alerts;
void recordAlert(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Alert)
        if (QAccessibleInterface *iface = event->accessibleInterface())
            g_alerts << iface->text(QAccessible::Name);
}

} // namespace

class TestScreenReaderBus : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    AppWindow w;
    QProcess _busLauncher;

private slots:
    void initTestCase()
    {
        // The accessibility bus, as a desktop session starts it.
        _busLauncher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
        QVERIFY(_busLauncher.waitForStarted());
        QVERIFY(_server.start());
        w.prepare(QString::fromStdString(_server.origin()));
        QVERIFY(w.open(1300, 900));
    }

    void cleanupTestCase()
    {
        w.close();
        _busLauncher.terminate();
        _busLauncher.waitForFinished(3000);
    }

    void firstCardFoundAndPressed()
    {
        const QList<VideoItem> latest = QCoro::waitFor(VideoRepository().getLatestVideos());
        QVERIFY(!latest.isEmpty());
        // The latest titles' row is built once it comes near the view.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(w.view->rootObject(), "homePage"), 20000);
        findItem(w.view->rootObject(), "homePage")->setProperty("contentY", 700);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(w.view->rootObject(), "latestCard0"), 20000);

        QProcess reader;
        reader.setProcessChannelMode(QProcess::MergedChannels);
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(QT_TESTCASE_SOURCEDIR "/app/screen_reader_press.py"), QCoreApplication::applicationName(), latest.first().title,
                      QStringLiteral("60")});
        QVERIFY(reader.waitForStarted());
        // The reader's questions are answered by this event loop.
        QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 90000);
        const QString said = QString::fromUtf8(reader.readAll());
        QVERIFY2(reader.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains("found push button") || said.contains("found link"), qPrintable(said));
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), QStringLiteral("videoDetailScreen"), 15000);
        QCOMPARE(w.currentPage()->property("slug").toString(), latest.first().slug);
    }

    void toastAnnouncedAsAlert()
    {
        QVERIFY(QAccessible::isActive()); // the bridge is on
        g_alerts.clear();
        QAccessible::installUpdateHandler(recordAlert);
        AppNotify::instance().success(QStringLiteral("Một thông báo để đọc"));
        QTRY_VERIFY_WITH_TIMEOUT(g_alerts.contains(QStringLiteral("Một thông báo để đọc")), 15000);
        QAccessible::installUpdateHandler(nullptr);
    }
};

QTEST_MAIN(TestScreenReaderBus)
#include "test_screen_reader_bus.moc"
