#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <variant>

// The key-value preferences store: text and integers under keys, kept in one
// SQLite table in WAL mode (a rollback journal with full syncs, and one console
// line, on a file system that cannot hold a WAL).
//
// Reads answer synchronously from an in-memory view. A write changes the view
// at once (so operations issued back to back always see each other's change)
// and commits to the database before its task completes; a completed write
// survives a crash of the process. A write that fails leaves the view as it
// was and fails its task with PreferencesError.
//
// A database that cannot be opened or fails its integrity check is moved aside
// as "<name>.damaged-<time>" and the store starts empty, with one console line.
class Preferences
{
public:
    // The store of the profile folder (created when missing).
    static Preferences &instance();

    // A store backed by the database file at `databasePath` (tests, tools).
    explicit Preferences(const QString &databasePath);
    ~Preferences();
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    // Reads. A key holding the other kind of value reads as absent.
    std::optional<QString> getString(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    bool containsKey(const QString &key) const;

    // Text as stored (UTF-8), for stores that keep JSON text: no conversion.
    std::optional<QByteArray> getUtf8(const QString &key) const;

    // Writes: the view changes before the call returns; the task completes
    // once the change is committed, or fails with PreferencesError.
    QCoro::Task<void> setString(const QString &key, const QString &value);
    QCoro::Task<void> setUtf8(const QString &key, const QByteArray &utf8);
    QCoro::Task<void> setInt(const QString &key, qint64 value);
    QCoro::Task<void> remove(const QString &key);

    QString databasePath() const { return _path; }
    // False when no database could be opened: reads work, writes fail.
    bool isPersistent() const;

    // The database file name inside the profile folder.
    static QString fileName();

private:
    using Value = std::variant<QByteArray, qint64>;
    struct Database;

    QCoro::Task<void> _write(QString key, std::optional<Value> value);
    void _open();

    static Preferences *_instance; // never released: lives until the process ends

    QString _path;
    std::unique_ptr<Database> _db;
    QHash<QString, Value> _view;
};
