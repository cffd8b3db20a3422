#pragma once

// Small measuring helpers shared by the benchmarks that run the program's windows.

#include "../host/process_memory.h"
#include "../platform/video/video_options.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

inline double median(const QList<double> &values)
{
    return median(std::vector<double>(values.begin(), values.end()));
}

// This process's resident memory in MB; -1 when it cannot be read.
inline double residentMb()
{
    const qint64 kb = residentMemory().currentKb;
    return kb < 0 ? -1 : kb / 1024.0;
}

// Milliseconds from starting the mpv player (no sound; `output` chooses how it
// shows the picture) until it logs its first shown frame; -1 on failure. The
// process is then ended: its exit is not part of the figure.
inline double throughMpv(const QString &url, const QStringList &output = {QStringLiteral("--vo=null")})
{
    QElapsedTimer clock;
    clock.start();
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    mpv.start(QStringLiteral("mpv"), QStringList{QStringLiteral("--no-config"), QStringLiteral("--ao=null"),
                                                 QStringLiteral("--ytdl=no"), QStringLiteral("--demuxer=lavf"),
                                                 QStringLiteral("--msg-level=all=no,cplayer=v")}
                                         + output + QStringList{url});
    QByteArray log;
    double shown = -1;
    while (shown < 0 && mpv.waitForReadyRead(20000)) {
        log += mpv.readAll();
        if (log.contains("first video frame after restart shown"))
            shown = double(clock.nsecsElapsed()) / 1e6;
    }
    mpv.kill();
    mpv.waitForFinished(5000);
    return shown;
}

// The mpv options a player made with `options` runs with besides the fixed
// ones (platform/video/video_controller.cpp), as NAME=VALUE arguments for the
// floor program.
inline QStringList mpvArguments(const VideoOptions &options)
{
    QStringList arguments{QStringLiteral("hwdec=") + options.hardwareDecoding};
    if (!options.audioOutput.isEmpty())
        arguments << QStringLiteral("ao=") + options.audioOutput;
    for (const auto &[name, value] : VideoOptions::networkRecovery() + options.mpvOptions)
        arguments << name + QLatin1Char('=') + value;
    return arguments;
}

// The floor: the bare libmpv program (bench_playback_libmpv) kept running in
// one process, as the program's is, timing each address it is given from
// creating a player to its first rendered frame, with the options of the
// benchmark's players (`options`, from mpvArguments()).
class LibmpvFloor
{
public:
    explicit LibmpvFloor(const QString &program, const QStringList &options = {})
    {
        _process.start(program, QStringList{QStringLiteral("-")} + options);
        _process.waitForStarted(10000);
    }
    ~LibmpvFloor()
    {
        _process.closeWriteChannel();
        if (!_process.waitForFinished(5000))
            _process.kill();
    }

    // Milliseconds to the first rendered frame of `url`; -1 on failure.
    double open(const QString &url)
    {
        if (_process.state() != QProcess::Running)
            return -1;
        _process.write(url.toUtf8() + "\n");
        while (!_process.canReadLine())
            if (!_process.waitForReadyRead(30000))
                return -1;
        bool ok = false;
        const double ms = _process.readLine().trimmed().toDouble(&ok);
        return ok ? ms : -1;
    }

private:
    QProcess _process;
};

} // namespace bench
