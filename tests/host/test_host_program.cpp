// The `tavelo` program end to end: with no origin configured it starts the
// sample catalogue as a child, shows its window before it builds the
// application's QML, draws the home screen's titles in it, exits with 0, and
// leaves no catalogue process behind; a window that cannot be drawn ends the
// program with 1.
#include "test_temp.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

class TestHostProgram : public QObject
{
    Q_OBJECT

private slots:
    void startsDrawsAndQuitsCleanly()
    {
        QTemporaryDir profile(testTemplate("host"));
        QVERIFY(profile.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVELO_EXIT_AFTER_HOME_FRAME", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TAVELO_EXE, {"--profile", profile.path()});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QVERIFY2(program.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("✅ Cloud SDK initialized successfully"), qPrintable(output));
        QVERIFY2(output.contains("[Host] home data drawn at"), qPrintable(output));
        // The application's QML is built before the window, and goes into it
        // once the window has drawn its first frame.
        const qsizetype built = output.indexOf("[Host] root built at");
        const qsizetype drawn = output.indexOf("[Host] window's first frame drawn at");
        QVERIFY2(built >= 0 && built < drawn && drawn < output.indexOf("[Host] root shown at"), qPrintable(output));
        QVERIFY2(!output.contains("AppProvider init error"), qPrintable(output));

        const auto match = QRegularExpression("sample catalogue at http://127\\.0\\.0\\.1:(\\d+)").match(output);
        QVERIFY2(match.hasMatch(), qPrintable(output));
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", quint16(match.captured(1).toUInt()));
        QVERIFY2(!socket.waitForConnected(1000), "the sample catalogue outlived the program");
    }

    void unusableArgumentsAreReportedAndIgnored()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVELO_EXIT_AFTER_HOME_FRAME", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TAVELO_EXE, {"--origin", "ftp://nowhere", "--route", "/nothing"});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(program.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("[Host] ignored: --origin must be http(s)://host[:port], got \"ftp://nowhere\""), qPrintable(output));
        QVERIFY2(output.contains("[AppRoot] no route for /nothing"), qPrintable(output));
    }

    void aWindowThatCannotBeDrawnExitsWithOne()
    {
        QTemporaryDir profile(testTemplate("host"));
        QVERIFY(profile.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The X11 platform without any OpenGL integration: no context can be created.
        env.insert("QT_XCB_GL_INTEGRATION", "none");
        env.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TAVELO_EXE, {"--profile", profile.path(), "--origin", "http://127.0.0.1:9"});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(output.contains("[Host] the window cannot be drawn: "), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestHostProgram)
#include "test_host_program.moc"
