/*
 * Builds the PEM text of certificate authorities by asking a short-lived easy handle for libcurl's
 * default bundle path, reading that file and appending Qt's default authorities. The file is read
 * at most once per process; the joined text is cached with the list it was built from, under a
 * mutex.
 */
#include "services/hls/ca_bundle.h"

#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <curl/curl.h>

#include <mutex>

namespace {

// The bundle libcurl reads by default ("" when it was built without one).
QByteArray curlDefaultBundle()
{
    QByteArray pem;
    if (CURL *easy = curl_easy_init()) {
        char *path = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &path) == CURLE_OK && path) {
            QFile file(QString::fromLocal8Bit(path));
            if (file.open(QIODevice::ReadOnly))
                pem = file.readAll();
        }
        curl_easy_cleanup(easy);
    }
    // Without this line break, the last END line could run into the first appended BEGIN line.
    if (!pem.isEmpty() && !pem.endsWith('\n'))
        pem += '\n';
    return pem;
}

} // namespace

QByteArray appCaBundle()
{
    const QList<QSslCertificate> authorities = QSslConfiguration::defaultConfiguration().caCertificates();
    if (authorities.isEmpty())
        return {};
    static std::mutex mutex;
    static QList<QSslCertificate> cachedFor;
    static QByteArray cached;
    std::lock_guard lock(mutex);
    // cachedFor starts empty and authorities is not, so the first call builds.
    if (authorities != cachedFor) {
        static const QByteArray system = curlDefaultBundle();
        QByteArray bundle = system;
        for (const QSslCertificate &certificate : authorities)
            bundle += certificate.toPem();
        cachedFor = authorities;
        cached = bundle;
    }
    return cached;
}
