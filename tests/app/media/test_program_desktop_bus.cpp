// The `tavelo` program and the session bus: under one it is the MPRIS player
// "tavelo" from start-up (playerctl sees it, stopped, with nothing open);
// without one it runs as usual and says so in one console line.
#include "test_temp.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestProgramDesktopBus : public QObject
{
    Q_OBJECT

    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(20000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

private slots:
    void ownsTheNameFromStartUp()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
        QTemporaryDir profile(testTemplate("host-bus"));
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TAVELO_EXE, {"--profile", profile.path()});
        QVERIFY(program.waitForStarted(10000));
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        const bool owned = QTest::qWaitFor([&] { return bus->isServiceRegistered("org.mpris.MediaPlayer2.tavelo"); }, 30000);
        const QString status = run("playerctl", {"-p", "tavelo", "status"});
        program.terminate(); // the program we started, by its own handle
        QVERIFY(program.waitForFinished(20000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(owned, qPrintable(output));
        QCOMPARE(status, QStringLiteral("Stopped"));
        QVERIFY2(!output.contains("[Desktop]") && !output.contains("[Mpris]"), qPrintable(output));
    }

    void runsWithoutABus()
    {
        QTemporaryDir profile(testTemplate("host-bus"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TAVELO_EXIT_AFTER_HOME_FRAME", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TAVELO_EXE, {"--profile", profile.path()});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("[Host] home data drawn at"), qPrintable(output));
        QCOMPARE(output.count("[Desktop] no session bus"), 1);
        QVERIFY2(!output.contains("[Mpris]") && !output.contains("[Notifications]"), qPrintable(output));
    }
};

QTEST_MAIN(TestProgramDesktopBus)
#include "test_program_desktop_bus.moc"
