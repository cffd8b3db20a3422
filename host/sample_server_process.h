#pragma once

#include <QProcess>
#include <QString>

// The bundled sample catalogue, started as a child process on a free loopback
// port when no catalogue origin is configured, and stopped with the program.
class SampleServerProcess
{
public:
    ~SampleServerProcess();

    // Looks for "tavelo-sample-server" beside the executable, then where the
    // install step puts it (../lib/tavelo), then in the build tree. Empty when
    // not found.
    static QString findProgram();

    // Starts it and reads its origin (first line of its output). False with
    // errorText() set when it cannot be started or says nothing in time.
    bool start(const QString &program, int timeoutMs = 20000);
    void stop();

    QString origin() const { return _origin; }
    QString errorText() const { return _error; }

private:
    QProcess _process;
    QString _origin;
    QString _error;
};
