#include "test_temp.h"
#include "platform/connectivity/connectivity_monitor.h"
#include "config/app_config.h"
#include "platform/storage/download_platform.h"
#include "platform/storage/drive_figures.h"
#include "services/download_service.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/statvfs.h>

Q_DECLARE_METATYPE(DriveSpace)

namespace {

// A stand-in for "powershell": records its arguments, prints OUTPUT, exits with CODE.
QString writeProgram(const QString &folder, const QString &output, int code)
{
    const QString path = folder + "/fake-powershell";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1/args\"\nprintf '%2'\nexit %3\n")
                     .arg(folder, output)
                     .arg(code)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestDownloadPlatform : public QObject
{
    Q_OBJECT

private slots:
    void driveLetter_data()
    {
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("letter"); // empty: refused
        QTest::newRow("drive D") << "D:/Users/an/Documents" << "D";
        QTest::newRow("lower case") << "e:\\Docs" << "E";
        QTest::newRow("empty path") << "" << "C";
        QTest::newRow("unix path") << "/home/an/Documents" << "";
        QTest::newRow("digit") << "1:/x" << "";
        QTest::newRow("injection") << "$(Remove-Item x)" << "";
        QTest::newRow("semicolon") << ";calc" << "";
        QTest::newRow("non-ascii letter") << QString::fromUtf8("Đ:/x") << "";
    }
    void driveLetter()
    {
        QFETCH(QString, documents);
        QFETCH(QString, letter);
        const auto result = DriveFigures::driveLetter(documents);
        QCOMPARE(result ? QString(*result) : QString(), letter);
    }

    void powershellQuery()
    {
        QCOMPARE(DriveFigures::powershellArguments('D'),
                 QStringList({"-NoProfile", "-Command",
                              "$d = Get-PSDrive -Name D; Write-Output ($d.Used + $d.Free); Write-Output $d.Free"}));
    }

    void parseOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<DriveSpace>("expected");
        QTest::newRow("two lines") << "512110190592\r\n107374182400\r\n" << DriveSpace{512110190592, 107374182400};
        QTest::newRow("blank lines around") << "\n  1000 \n\n 250\n" << DriveSpace{1000, 250};
        QTest::newRow("one line") << "1000\n\n" << DriveSpace{0, 0};
        QTest::newRow("not numbers") << "abc\n250\n" << DriveSpace{0, 250};
        QTest::newRow("empty") << "" << DriveSpace{0, 0};
    }
    void parseOutput()
    {
        QFETCH(QString, output);
        QFETCH(DriveSpace, expected);
        const DriveSpace space = DriveFigures::parsePowershellOutput(output);
        QCOMPARE(space.totalBytes, expected.totalBytes);
        QCOMPARE(space.freeBytes, expected.freeBytes);
    }

    // The query as a process: its exact arguments, its output, and every way it can fail.
    void runQuery()
    {
        QTemporaryDir temp(testTemplate("platform"));
        QVERIFY(temp.isValid());
        const QString ok = writeProgram(temp.path(), "1000\\n250\\n", 0);
        DriveSpace space = QCoro::waitFor(DriveFigures::queryPowershell("D:/Users/an", ok));
        QCOMPARE(space.totalBytes, 1000);
        QCOMPARE(space.freeBytes, 250);
        QFile args(temp.path() + "/args");
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts), DriveFigures::powershellArguments('D'));
        args.close();

        QVERIFY(QFile::remove(temp.path() + "/args"));
        space = QCoro::waitFor(DriveFigures::queryPowershell("/x;rm -rf", ok));
        QCOMPARE(space.totalBytes, 0);
        QVERIFY(!QFile::exists(temp.path() + "/args")); // never started

        const QString failing = writeProgram(temp.path(), "1000\\n250\\n", 1);
        space = QCoro::waitFor(DriveFigures::queryPowershell("C:/x", failing));
        QCOMPARE(space.totalBytes, 0);
        QCOMPARE(space.freeBytes, 0);
        space = QCoro::waitFor(DriveFigures::queryPowershell("C:/x", temp.path() + "/missing-program"));
        QCOMPARE(space.totalBytes, 0);
    }

    // The file system's own figures, also for a downloads folder not created yet.
    void fileSystemFigures()
    {
        QTemporaryDir temp(testTemplate("platform"));
        struct statvfs fs {};
        QCOMPARE(statvfs(QFile::encodeName(temp.path()).constData(), &fs), 0);
        const qint64 total = qint64(fs.f_blocks) * qint64(fs.f_frsize);
        const qint64 available = qint64(fs.f_bavail) * qint64(fs.f_frsize);
        for (const QString &folder : {temp.path(), temp.path() + "/documents/downloads"}) {
            const DriveSpace space = QCoro::waitFor(DriveFigures::query(folder));
            QCOMPARE(space.totalBytes, total);
            QVERIFY(space.totalBytes > 0);
            QVERIFY(qAbs(space.freeBytes - available) < 256LL * 1024 * 1024); // other writers may run meanwhile
        }
    }

    // The process-wide engine, wired to the platform, reports the real drive of the profile.
    void engineStorageFigures()
    {
        QTemporaryDir profile(testTemplate("platform"));
        AppConfig::setProfileDir(profile.path());
        installDownloadPlatform();
        DownloadService &engine = DownloadService::instance();
        QCOMPARE(engine.downloadsDir(), profile.path() + "/documents/downloads");
        QVERIFY(QDir().mkpath(engine.downloadsDir() + "/a_1"));
        QFile file(engine.downloadsDir() + "/a_1/seg_0.ts");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1234, 'x')) == 1234);
        file.close();

        const StorageStats stats = QCoro::waitFor(engine.getStorageStats());
        struct statvfs fs {};
        QCOMPARE(statvfs(QFile::encodeName(profile.path()).constData(), &fs), 0);
        QCOMPARE(stats.downloadBytes(), 1234);
        QCOMPARE(stats.deviceTotalBytes(), qint64(fs.f_blocks) * qint64(fs.f_frsize));
        QVERIFY(stats.deviceFreeBytes() > 0 && stats.usedFraction() > 0.0);
    }

    void connectivityKinds_data()
    {
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QTest::addColumn<R>("reachability");
        QTest::addColumn<M>("medium");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("disconnected") << R::Disconnected << M::WiFi << QStringList{"none"};
        QTest::newRow("online wifi") << R::Online << M::WiFi << QStringList{"wifi"};
        QTest::newRow("site ethernet") << R::Site << M::Ethernet << QStringList{"ethernet"};
        QTest::newRow("local cellular") << R::Local << M::Cellular << QStringList{"mobile"};
        QTest::newRow("unknown") << R::Unknown << M::Unknown << QStringList{"other"};
    }
    void connectivityKinds()
    {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(QNetworkInformation::TransportMedium, medium);
        QFETCH(QStringList, kinds);
        QCOMPARE(ConnectivityMonitor::kindsFor(reachability, medium), kinds);
    }

    // Whatever backend this machine has (or none), starting gives one report.
    void monitorReports()
    {
        ConnectivityMonitor monitor;
        QSignalSpy reports(&monitor, &ConnectivitySource::changed);
        monitor.start();
        QVERIFY(reports.wait(2000));
        const QStringList kinds = reports.first().first().toStringList();
        QCOMPARE(kinds.size(), 1);
        qInfo() << "connectivity backend" << monitor.backendName() << "reports" << kinds;
        if (monitor.backendName().isEmpty())
            QCOMPARE(kinds, QStringList{"other"});
    }
};

QTEST_GUILESS_MAIN(TestDownloadPlatform)
#include "test_download_platform.moc"
