// The shell's downloads action follows the real download engine: active while
// an episode downloads from the sample catalogue, off again once it is paused.
#include "qml_support.h"

#include "sample_server.h"
#include "screens/main_shell/main_shell_model.h"
#include "services/download/download_fixture.h"
#include "startup/service_wiring.h"

#include <QSignalSpy>
#include <QTest>

class TestDownloadIndicator : public QObject
{
    Q_OBJECT

private slots:
    void followsTheEngine()
    {
        sample::SampleServer server;
        QVERIFY(server.start());
        // Slow segments keep the download running while the test looks.
        server.addFault({.pathPattern = "/media/hls/ts/seg", .throttleBytesPerSecond = 50000});

        DownloadFixture f;
        f.open();
        DownloadIndicator::setEngineHooks(ServiceWiring::downloadHooks(*f.service));
        auto shell = std::make_unique<MainShellModel>();
        shell->start();
        QSignalSpy changes(shell.get(), &MainShellModel::activeDownloadsChanged);
        QTRY_VERIFY(f.service->isLoaded());
        QVERIFY(!shell->activeDownloads());

        const QString url = QString::fromStdString(server.origin()) + "/media/hls/ts/index.m3u8";
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("phim", "tap-1", url)));
        QTRY_VERIFY(shell->activeDownloads());
        QCOMPARE(changes.count(), 1);

        QCoro::waitFor(f.service->pause("phim_tap-1"));
        QTRY_VERIFY(!shell->activeDownloads());
        QCOMPARE(changes.count(), 2); // only real changes are signalled

        shell.reset(); // the shell's listener goes with it
        QCoro::waitFor(f.service->resume("phim_tap-1"));
        QCoro::waitFor(f.service->pause("phim_tap-1"));
        DownloadIndicator::setEngineHooks({});
    }
};

QTEST_MAIN(TestDownloadIndicator)
#include "test_download_indicator.moc"
