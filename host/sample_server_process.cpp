#include "sample_server_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

SampleServerProcess::~SampleServerProcess()
{
    stop();
}

QString SampleServerProcess::findProgram()
{
    const QString name = QStringLiteral("tavelo-sample-server");
    const QDir here(QCoreApplication::applicationDirPath());
    const QStringList candidates{
        here.filePath(name),
        // Installed: <prefix>/bin/tavelo and <prefix>/lib/tavelo/tavelo-sample-server.
        here.filePath(QStringLiteral("../lib/tavelo/") + name),
        // The build tree: <build>/host/tavelo, a test under <build>/tests/.
        here.filePath(QStringLiteral("../tools/sample-catalogue/") + name),
        here.filePath(QStringLiteral("../../tools/sample-catalogue/") + name),
    };
    for (const QString &path : candidates) {
        const QFileInfo info(path);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    return {};
}

bool SampleServerProcess::start(const QString &program, int timeoutMs)
{
    _process.setProgram(program);
    _process.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    _process.setReadChannel(QProcess::StandardOutput);
#ifdef Q_OS_LINUX
    // The server goes with us even when we end without cleaning up (a signal, a crash).
    _process.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
#endif
    _process.start();
    if (!_process.waitForStarted(timeoutMs)) {
        _error = QStringLiteral("cannot start %1: %2").arg(program, _process.errorString());
        return false;
    }
    QDeadlineTimer deadline(timeoutMs);
    while (!_process.canReadLine()) {
        if (deadline.hasExpired() || _process.state() != QProcess::Running
            || !_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            if (_process.canReadLine())
                break;
            _error = QStringLiteral("%1 printed no origin").arg(program);
            stop();
            return false;
        }
    }
    const QString line = QString::fromUtf8(_process.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("http://127.0.0.1:")) && !line.startsWith(QLatin1String("https://127.0.0.1:"))) {
        _error = QStringLiteral("%1 printed \"%2\" instead of a loopback origin").arg(program, line);
        stop();
        return false;
    }
    _origin = line;
    // Its further output is not needed; keep the pipe from filling up.
    _process.setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(&_process, &QProcess::readyReadStandardOutput, &_process, [this] { _process.readAllStandardOutput(); });
    QObject::connect(&_process, &QProcess::readyReadStandardError, &_process, [this] { _process.readAllStandardError(); });
    return true;
}

void SampleServerProcess::stop()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    _process.terminate();
    if (!_process.waitForFinished(3000)) {
        _process.kill();
        _process.waitForFinished(3000);
    }
}
