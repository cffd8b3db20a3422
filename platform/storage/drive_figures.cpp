#include "platform/storage/drive_figures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>

#include <QCoro/QCoroProcess>

namespace DriveFigures {

namespace {

constexpr int kQueryTimeoutMs = 15'000;

qint64 parseOrZero(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

std::optional<QChar> driveLetter(const QString &documentsDir)
{
    if (documentsDir.isEmpty())
        return QLatin1Char('C');
    const QChar first = documentsDir.front().toUpper();
    if (first < QLatin1Char('A') || first > QLatin1Char('Z'))
        return std::nullopt;
    return first;
}

QStringList powershellArguments(QChar driveLetter)
{
    return {QStringLiteral("-NoProfile"), QStringLiteral("-Command"),
            QStringLiteral("$d = Get-PSDrive -Name %1; Write-Output ($d.Used + $d.Free); Write-Output $d.Free")
                .arg(driveLetter)};
}

DriveSpace parsePowershellOutput(const QString &output)
{
    QStringList lines;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    if (lines.size() < 2)
        return {};
    return DriveSpace{parseOrZero(lines[0]), parseOrZero(lines[1])};
}

QCoro::Task<DriveSpace> queryPowershell(QString documentsDir, QString program)
{
    const auto letter = driveLetter(documentsDir);
    if (!letter)
        co_return DriveSpace{};
    QProcess process;
    process.setProgram(program);
    process.setArguments(powershellArguments(*letter));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    // A program that cannot start is known at once; this does not wait for a running one.
    if (!process.waitForStarted(kQueryTimeoutMs))
        co_return DriveSpace{};
    auto running = qCoro(process);
    if (!co_await running.waitForFinished(kQueryTimeoutMs)) {
        process.kill();
        co_await running.waitForFinished();
        co_return DriveSpace{};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return DriveSpace{};
    co_return parsePowershellOutput(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

DriveSpace fileSystemSpace(const QString &folder)
{
    QString path = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo::exists(path) && !QDir(path).isRoot() && !path.isEmpty())
        path = QFileInfo(path).absolutePath();
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return {};
    return DriveSpace{qMax<qint64>(storage.bytesTotal(), 0), qMax<qint64>(storage.bytesAvailable(), 0)};
}

QCoro::Task<DriveSpace> query(QString documentsDir)
{
#ifdef Q_OS_WIN
    co_return co_await queryPowershell(documentsDir);
#else
    co_return fileSystemSpace(documentsDir);
#endif
}

} // namespace DriveFigures
