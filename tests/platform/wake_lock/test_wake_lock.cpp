// The wake lock over a real D-Bus daemon of the test's own, on which the test
// serves the screen saver's interface (no desktop runs here): holds are counted,
// the first inhibits, the last gives the cookie back, also when it comes back
// before the cookie was answered.
#include "platform/wake_lock.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTest>

class ScreenSaverService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;
    uint nextCookie = 41;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls << QStringLiteral("Inhibit %1: %2").arg(application, reason);
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

class TestWakeLock : public QObject
{
    Q_OBJECT

    QProcess _daemon;
    QString _address;
    ScreenSaverService _service;

private slots:
    void initTestCase()
    {
        _daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
        QVERIFY2(_daemon.waitForStarted(5000), "dbus-daemon (Debian package dbus-daemon) is needed");
        QTRY_VERIFY(_daemon.canReadLine());
        _address = QString::fromUtf8(_daemon.readLine()).trimmed();
        QDBusConnection bus = QDBusConnection::connectToBus(_address, QStringLiteral("screen-saver"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &_service,
                                   QDBusConnection::ExportAllSlots));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("screen-saver"));
        _daemon.terminate();
        _daemon.waitForFinished(5000);
    }

    void holdsAreCounted()
    {
        _service.calls.clear();
        WakeLock lock(WakeLock::screenSaverBackend(_address));
        auto first = std::make_unique<WakeLock::Hold>(lock);
        QTRY_COMPARE(_service.calls, QStringList{"Inhibit Tavelo: Đang phát video"});
        {
            // A second player opens over the first and closes: still inhibited.
            WakeLock::Hold second(lock);
            QCOMPARE(lock.holdCount(), 2);
        }
        QTest::qWait(100);
        QCOMPARE(_service.calls.size(), 1);
        QVERIFY(lock.isHeld());
        first.reset();
        QTRY_COMPARE(_service.calls.size(), 2);
        QCOMPARE(_service.calls.last(), QStringLiteral("UnInhibit 42"));
        QVERIFY(!lock.isHeld());
        lock.release(); // an extra release is harmless
        QCOMPARE(lock.holdCount(), 0);
    }

    void releasedBeforeTheCookieArrives()
    {
        _service.calls.clear();
        WakeLock lock(WakeLock::screenSaverBackend(_address));
        lock.acquire();
        lock.release(); // the Inhibit answer is still on its way
        QTRY_COMPARE(_service.calls.size(), 2);
        QVERIFY(_service.calls[0].startsWith("Inhibit"));
        QCOMPARE(_service.calls[1], QStringLiteral("UnInhibit %1").arg(_service.nextCookie));
    }

    void noBusStillCounts()
    {
        WakeLock lock(WakeLock::screenSaverBackend(QStringLiteral("unix:path=/nonexistent/tavelo-bus")));
        lock.acquire();
        QVERIFY(lock.isHeld());
        lock.release();
        QVERIFY(!lock.isHeld());
    }
};

QTEST_GUILESS_MAIN(TestWakeLock)
#include "test_wake_lock.moc"
