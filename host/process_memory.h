#pragma once

// The process's resident memory from /proc/self/status (Linux): the peak so
// far (VmHWM) and the current (VmRSS), in kB; -1 where it cannot be read.
#include <QByteArray>
#include <QFile>

struct ResidentMemory
{
    qint64 peakKb = -1;
    qint64 currentKb = -1;
};

inline ResidentMemory residentMemory()
{
    ResidentMemory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : status.readAll().split('\n')) {
        auto valueOf = [&line](const char *key) { return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong(); };
        if (line.startsWith("VmHWM:"))
            memory.peakKb = valueOf("VmHWM:");
        else if (line.startsWith("VmRSS:"))
            memory.currentKb = valueOf("VmRSS:");
    }
    return memory;
}
