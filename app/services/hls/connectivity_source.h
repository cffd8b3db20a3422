#pragma once

#include <QObject>
#include <QStringList>

// Where the download engine learns about connectivity. Each report is a list of
// connection kinds ("wifi", "ethernet", "mobile", "vpn", "other", "none"); any
// kind other than "none" means online. The platform monitor implements it;
// tests drive a fake.
class ConnectivitySource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Begins reporting (a source may report the current state at once).
    virtual void start() {}

signals:
    void changed(const QStringList &kinds);
};
