/*
 * Maps a task id to a folder name directly below the downloads folder, and confines checks and
 * deletions to that folder. isPlainName decides both which ids pass unchanged and which stored
 * paths count as task folders. Paths are compared as text, so clean() first makes them absolute;
 * deletion compares the link-resolved forms as well.
 */
#include "services/hls/task_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TaskFolder {

namespace {

constexpr qsizetype kMaxNameBytes = 180; // well below the 255-byte limit of common file systems

bool isUnsafeChar(QChar c)
{
    // Path separators, NUL and control characters, and what Windows reserves.
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || reserved.contains(c);
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' ')))
        return false;
    if (name.toUtf8().size() > kMaxNameBytes)
        return false;
    for (QChar c : name)
        if (isUnsafeChar(c))
            return false;
    return true;
}

QString clean(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// The added slash keeps siblings out: with folder "/d/dl", "/d/dl2/x" fails and "/d/dl/x" passes.
// The folder itself does not count as inside.
bool isStrictlyInside(const QString &folder, const QString &path)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/')) && path.size() > folder.size() + 1;
}

} // namespace

QString nameFor(const QString &id)
{
    if (isPlainName(id))
        return id;
    QString safe;
    for (QChar c : id)
        safe += isUnsafeChar(c) || c == QLatin1Char('.') ? QLatin1Char('_') : c;
    // The 20 bytes kept free hold the dash and 16 hex digits (17 bytes), so the result has at most
    // 177 bytes.
    while (safe.toUtf8().size() > kMaxNameBytes - 20)
        safe.chop(1);
    // Hashing the untouched id keeps "a/b" and "a:b" apart, though both become "a_b" above.
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return safe + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString pathFor(const QString &downloadsDir, const QString &id)
{
    return downloadsDir + QLatin1Char('/') + nameFor(id);
}

bool isTaskFolder(const QString &downloadsDir, const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    const QString folder = clean(downloadsDir);
    const QString target = clean(path);
    if (!isStrictlyInside(folder, target))
        return false;
    const QString name = target.mid(folder.size() + 1);
    return !name.contains(QLatin1Char('/')) && isPlainName(name);
}

void removeConfined(const QString &downloadsDir, const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return;
    const QString folder = clean(downloadsDir);
    const QString target = clean(path);
    if (!isStrictlyInside(folder, target))
        return;
    const QFileInfo info(target);
    // Tested before exists(), which follows links and reports a dangling one as missing.
    if (info.isSymLink()) {
        QFile::remove(target);
        return;
    }
    if (!info.exists())
        return;
    // Resolved paths too: a link further up must not lead outside.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realTarget = info.canonicalFilePath();
    // canonicalFilePath() is empty for a path that cannot be resolved; that fails here too, so
    // nothing is deleted.
    if (!isStrictlyInside(realFolder, realTarget))
        return;
    if (info.isDir())
        QDir(target).removeRecursively();
    else
        QFile::remove(target);
}

} // namespace TaskFolder
