// The `tavelo` program end to end: with no origin configured it starts the
// sample catalogue as a child, shows its window before it builds the
// application's QML, draws the home screen's titles in it, exits with 0, and
// leaves no catalogue process behind; a window that cannot be drawn ends the
// program with 1; --help, --version and unusable arguments answer at once.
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

    // --help and --version answer without a display: nothing graphical is
    // started for them. An unusable argument ends the program with the usage.
    void commandLineAnswers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdOut");
        QTest::addColumn<QStringList>("stdErrLines");
        const QString usage = "Usage: tavelo [--origin URL] [--profile DIR] [--route ROUTE]\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QStringList{};
        QTest::newRow("-h among others") << QStringList{"--profile", "/nonexistent", "-h"} << 0 << usage << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Tavelo " TAVELO_PRODUCT_VERSION "\n" << QStringList{};
        QTest::newRow("unknown") << QStringList{"--fullscreen"} << 2 << QString()
                                 << QStringList{"tavelo: unknown argument \"--fullscreen\"", usage.trimmed()};
        QTest::newRow("malformed origin") << QStringList{"--origin", "ftp://nowhere", "--route", "/nothing"} << 2 << QString()
                                          << QStringList{"tavelo: --origin must be http(s)://host[:port], got \"ftp://nowhere\"", usage.trimmed()};
        QTest::newRow("missing value") << QStringList{"--profile"} << 2 << QString()
                                       << QStringList{"tavelo: --profile needs a value", usage.trimmed()};
    }

    void commandLineAnswers()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, stdOut);
        QFETCH(QStringList, stdErrLines);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (exitCode == 0) {
            // No display at all: creating the application object would fail.
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
            env.insert("QT_QPA_PLATFORM", "xcb");
        }
        program.setProcessEnvironment(env);
        program.start(TAVELO_EXE, args);
        QVERIFY(program.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(err));
        QVERIFY2(program.exitCode() == exitCode, qPrintable(out + err));
        if (exitCode == 0) {
            QVERIFY2(out.startsWith(stdOut), qPrintable(out));
            if (stdOut.startsWith("Usage"))
                for (const char *name : {"--origin URL ", "--profile DIR ", "--route ROUTE "})
                    QCOMPARE(out.count(QStringLiteral("\n  ") + QLatin1String(name)), 1);
        } else {
            QVERIFY2(out.isEmpty(), qPrintable(out));
            const QStringList lines = err.split('\n');
            for (const QString &line : stdErrLines)
                QVERIFY2(lines.contains(line), qPrintable(err));
            // Refused before anything starts: no sample catalogue server.
            QVERIFY2(!err.contains("[Host] sample catalogue"), qPrintable(err));
        }
    }

    void unknownRoutesAreReportedAndIgnored()
    {
        QTemporaryDir profile(testTemplate("host"));
        QVERIFY(profile.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVELO_EXIT_AFTER_HOME_FRAME", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TAVELO_EXE, {"--profile", profile.path(), "--route", "/nothing"});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(program.exitCode() == 0, qPrintable(output));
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
