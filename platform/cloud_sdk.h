#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

// Options of the cloud SDK (build settings).
struct CloudOptions
{
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;

    static CloudOptions fromBuildSettings();
};

class CloudSdkError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The cloud SDK core. The desktop build talks to no cloud service; the layer
// checks its options so that a broken build setting shows up at start.
class CloudSdk : public QObject
{
    Q_OBJECT

public:
    static CloudSdk &instance();
    static QString name() { return QStringLiteral("Cloud SDK"); }

    // Throws CloudSdkError naming the first invalid option.
    void initializeApp(const CloudOptions &options);
    bool isInitialized() const { return _initialized; }
    const CloudOptions &options() const { return _options; }

    static void validate(const CloudOptions &options);

private:
    bool _initialized = false;
    CloudOptions _options;
    static CloudSdk *_instance;
};
