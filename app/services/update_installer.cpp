#include "services/update_installer.h"

#include "core/console.h"
#include "data/local/preferences.h"
#include "services/hls/download_error.h"
#include "services/hls/download_http_client.h"
#include "services/manifest_presenter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QUrl>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

const QString kDownloadFailed = QStringLiteral("Tải cập nhật thất bại. Vui lòng thử lại.");
const QString kInstallFailed = QStringLiteral("Không thể cài đặt bản cập nhật.");
const QString kDefaultExtension = QStringLiteral("exe");

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / kBytesPerMegabyte, 'f', 1);
}

bool fileMatchesSha256(const QString &path, const QString &expectedHex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return false;
    return QString::fromLatin1(hash.result().toHex()).compare(expectedHex.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

UpdateInstaller::UpdateInstaller(Dependencies dependencies, ManifestPresenter *context, AppManifest manifest,
                                 QObject *parent)
    : QObject(parent),
      _deps(std::move(dependencies)),
      _context(context),
      _manifest(std::move(manifest)),
      _cancellation(std::make_shared<CancellationHandle>()),
      _status(QStringLiteral("Đang chuẩn bị..."))
{
}

UpdateInstaller::~UpdateInstaller()
{
    _closeProgress();
}

QString UpdateInstaller::percentText() const
{
    return _fraction > 0 ? QString::number(int(_fraction * 100)) + QLatin1Char('%') : QString();
}

void UpdateInstaller::setFraction(double fraction)
{
    _fraction = fraction;
    emit changed();
}

void UpdateInstaller::setStatus(const QString &status)
{
    _status = status;
    emit changed();
}

void UpdateInstaller::cancel()
{
    _cancellation->cancel(QStringLiteral("user_cancel"));
    _closeProgress();
    emit cancelled();
}

bool UpdateInstaller::_mounted() const
{
    return _context && _context->isMounted();
}

void UpdateInstaller::_closeProgress()
{
    if (_progressOpen && _mounted())
        _context->closeUpdateProgress();
    _progressOpen = false;
}

void UpdateInstaller::_fail(const QString &message)
{
    _closeProgress();
    if (_mounted())
        _context->showError(message);
}

QCoro::Task<void> UpdateInstaller::run()
{
    // The dialog may outlive neither the flow nor this object.
    QPointer<UpdateInstaller> self(this);
    if (_mounted()) {
        _context->showUpdateProgress(this);
        _progressOpen = true;
    }
    const std::optional<QString> target = _prepareTarget();
    if (!target)
        co_return;
    if (!co_await _download(*target) || !self)
        co_return;
    if (_cancellation->isCancelled() || !_verify(*target))
        co_return;
    co_await _launch(*target);
}

std::optional<QString> UpdateInstaller::_prepareTarget()
{
    // The address first: a refused one must not delete or create anything.
    if (!isTrustedUrl(_manifest.downloadUrl)) {
        Console::line(QStringLiteral("[ManifestService] installer address refused (not HTTPS): ")
                      + _manifest.downloadUrl);
        _fail(kInstallFailed);
        return std::nullopt;
    }
    const QString tempDir = _deps.temporaryDir ? _deps.temporaryDir() : QString();
    if (tempDir.isEmpty() || !QDir().mkpath(tempDir)) {
        _fail(kInstallFailed);
        return std::nullopt;
    }
    const std::optional<QString> target = targetPath(tempDir, _manifest.versionCode, _manifest.downloadUrl);
    if (!target || (QFile::exists(*target) && !QFile::remove(*target))) {
        _fail(kInstallFailed);
        return std::nullopt;
    }
    return target;
}

QCoro::Task<bool> UpdateInstaller::_download(const QString &target)
{
    QPointer<UpdateInstaller> self(this);
    setStatus(QStringLiteral("Đang tải v") + _manifest.version + QStringLiteral("..."));
    auto onProgress = [self](qint64 received, qint64 total) {
        if (!self || total <= 0)
            return;
        self->setFraction(double(received) / double(total));
        self->setStatus(QStringLiteral("Đang tải: ") + megabytes(received) + QStringLiteral(" / ")
                        + megabytes(total) + QStringLiteral(" MB"));
    };
    try {
        co_await _deps.client->downloadToFile(_manifest.downloadUrl, target, _cancellation, onProgress);
    } catch (const DownloadHttpError &error) {
        if (!error.isCancellation() && self) {
            Console::line(QStringLiteral("[ManifestService] update download failed: ")
                          + QString::fromUtf8(error.what()));
            _fail(kDownloadFailed);
        }
        co_return false; // "Hủy": the dialog is already closed
    } catch (const std::exception &) {
        if (self)
            _fail(kInstallFailed); // the file could not be written
        co_return false;
    }
    co_return true;
}

bool UpdateInstaller::_verify(const QString &target)
{
    if (_manifest.sha256.trimmed().isEmpty() || fileMatchesSha256(target, _manifest.sha256))
        return true;
    Console::line(QStringLiteral("[ManifestService] installer refused: SHA-256 does not match the manifest"));
    QFile::remove(target);
    _fail(kInstallFailed);
    return false;
}

QCoro::Task<void> UpdateInstaller::_launch(const QString &target)
{
    QPointer<UpdateInstaller> self(this);
    setStatus(QStringLiteral("Đang mở trình cài đặt..."));
    setFraction(1.0);
    try {
        if (_deps.preferences)
            co_await _deps.preferences->setInt(QString::fromLatin1(kHandledVersionKey), _manifest.versionCode);
    } catch (const std::exception &) {
        if (self)
            _fail(kInstallFailed);
        co_return;
    }
    if (!self)
        co_return;
    _closeProgress();
#ifndef Q_OS_WIN
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
#endif
    if (!_deps.startDetached(target)) {
        _fail(kInstallFailed);
        co_return;
    }
    _deps.exitProcess(0);
}

QString UpdateInstaller::extensionFromUrl(const QString &url)
{
    static const QStringList allowed{QStringLiteral("exe"), QStringLiteral("msi")};
    QString path = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return kDefaultExtension;
    const QString extension = path.mid(dot + 1).toLower();
    return allowed.contains(extension) ? extension : kDefaultExtension;
}

std::optional<QString> UpdateInstaller::targetPath(const QString &temporaryDir, qint64 versionCode,
                                                   const QString &url)
{
    const QString folder = QDir::cleanPath(QFileInfo(temporaryDir).absoluteFilePath());
    const QString fileName = QStringLiteral("update_v%1.%2").arg(versionCode).arg(extensionFromUrl(url));
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
    if (QFileInfo(target).absolutePath() != folder || QFileInfo(target).fileName() != fileName)
        return std::nullopt;
    return target;
}

bool UpdateInstaller::isTrustedUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain HTTP only from this machine (tests and the bundled sample catalogue).
    if (parsed.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(parsed.host());
    return !address.isNull() && address.isLoopback();
}
