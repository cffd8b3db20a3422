#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QNetworkAccessManager;
class QObject;

// The network image cache: every image request goes out with "User-Agent:
// Mozilla/5.0", never pipelined, and is answered from a disk cache when the
// picture is already there. Installed on a QML engine it serves every `Image`; C++ code that
// fetches pictures asks it for a manager of its own.
//
// The engine creates managers on its loader threads, so each manager gets its
// own QNetworkDiskCache over the one folder (a disk cache object must stay on
// the thread of its manager); create() touches no shared state.
class NetworkImageCache : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 kMaximumBytes = 100LL * 1024 * 1024;
    // How long a picture whose server gave no lifetime is drawn from disk unasked.
    static constexpr qint64 kDefaultLifetimeSeconds = 7LL * 24 * 3600;

    // The process-wide cache in "<cacheDir>/images", created on first use.
    static NetworkImageCache &instance();

    explicit NetworkImageCache(QString directory, qint64 maximumBytes = kMaximumBytes);

    QString directory() const { return _directory; }

    // A manager whose requests carry the header and prefer the cache.
    QNetworkAccessManager *create(QObject *parent) override;

    // Removes every cached picture (the folder layout stays for managers in use).
    // False, with the files that could not be removed in `error`, when any remain.
    bool clear(QString *error = nullptr) const;

private:
    QString _directory;
    qint64 _maximumBytes;
};
