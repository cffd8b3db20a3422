/*
 * Mirrors one SQLite table in a hash: opening loads the rows, reads look only at the hash, and a
 * write commits its row before changing the hash. Opening sorts failures into two exception types:
 * damage moves the file aside and leads to one more attempt, anything else leaves the file alone.
 * When no database results, _db stays null, reads find an empty hash and writes throw. There is no
 * locking around the hash, the connection or its two reused statements, so one store must not be
 * used from two threads at once.
 */
#include "data/local/preferences.h"

#include "config/app_config.h"
#include "core/console.h"
#include "data/local/preferences_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Failures that mean the file itself is broken (as opposed to unreachable).
class DamagedDatabase : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Failures that do not prove the file is broken, such as a lock or missing permission. _open()
// leaves the file in place for these.
class UnavailableDatabase : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text is copied because SQLite may overwrite its message buffer on the next call. Without a
// connection, only the code's general text is available.
std::string sqliteMessage(sqlite3 *db, int code)
{
    const char *detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return std::string(detail ? detail : sqlite3_errstr(code));
}

bool isDamage(int code)
{
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The exception type chosen here decides whether _open() renames the file, so a code belongs in
// isDamage() only if it shows that the content is broken.
[[noreturn]] void failOpen(sqlite3 *db, int code)
{
    const std::string message = sqliteMessage(db, code);
    if (isDamage(code))
        throw DamagedDatabase(message);
    throw UnavailableDatabase(message);
}

// Move-only owner of a prepared statement. An empty one is valid, as finalizing null does nothing.
class Statement
{
public:
    Statement() = default;
    Statement(sqlite3 *db, const char *sql)
    {
        // The persistent flag tells SQLite that the statement may be kept for long. On failure
        // SQLite sets _stmt to null, so the throw leaks nothing even though the destructor will
        // not run.
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr);
        if (rc != SQLITE_OK)
            failOpen(db, rc);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(Statement &&other) noexcept : _stmt(std::exchange(other._stmt, nullptr)) {}
    Statement &operator=(Statement &&other) noexcept
    {
        // The old statement moves into the right-hand side and is finalized when that object dies;
        // with a temporary, at the end of the assignment.
        std::swap(_stmt, other._stmt);
        return *this;
    }

    sqlite3_stmt *get() const { return _stmt; }

private:
    sqlite3_stmt *_stmt = nullptr;
};

void bindKey(sqlite3_stmt *stmt, const QString &key)
{
    // The length is in bytes, two per UTF-16 unit: a key of 5 units passes 10. SQLITE_STATIC means
    // SQLite keeps the pointer, so the key must stay alive and unchanged until run() clears the
    // bindings.
    sqlite3_bind_text16(stmt, 1, key.utf16(), int(key.size() * 2), SQLITE_STATIC);
}

// SQLite reports (integrity check results above all) can span lines; the
// console line must stay one line.
QString oneLine(const char *reason)
{
    return QString::fromUtf8(reason).simplified().left(300);
}

QString damagedName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = path + QStringLiteral(".damaged-") + stamp;
    // QFile::rename does not overwrite, so the name must be free. A second damaged file within the
    // same second gets "-2", the next one "-3".
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return candidate;
}

} // namespace

// The connection with the two statements that writes reuse. If open() throws, the object is still
// destructible and releases whatever was acquired by then.
struct Preferences::Database
{
    sqlite3 *db = nullptr;
    Statement upsert;
    Statement erase;

    ~Database()
    {
        // Finalized before the close: sqlite3_close_v2 would otherwise keep the connection, and
        // with it the file, open until the last statement is gone.
        upsert = Statement();
        erase = Statement();
        sqlite3_close_v2(db);
    }

    void exec(const char *sql)
    {
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            // The message is copied before it is freed, as SQLite allocated it and the exception
            // outlives this call.
            const std::string message = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            if (isDamage(rc))
                throw DamagedDatabase(message);
            throw UnavailableDatabase(message);
        }
    }

    // The first column of the first row of a one-row query, as text.
    QByteArray single(const char *sql)
    {
        Statement stmt(db, sql);
        const int rc = sqlite3_step(stmt.get());
        // A query that yields no row ends with SQLITE_DONE, which is no error code; it is turned
        // into SQLITE_ERROR and so counts as unavailable, not damaged.
        if (rc != SQLITE_ROW)
            failOpen(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
        // Copied here because the column's memory belongs to the statement, which is finalized on
        // return.
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0)));
    }

    // Opens, checks and prepares the database; fills `view` with its rows.
    void open(const QString &path, QHash<QString, Value> &view)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite can hand out a connection even when opening fails. It stays in `db`, gives
        // failOpen() its message, and is closed by the destructor.
        if (rc != SQLITE_OK)
            failOpen(db, rc);
        sqlite3_extended_result_codes(db, 1);
        // Waits up to two seconds for another connection's lock before a call fails as busy.
        sqlite3_busy_timeout(db, 2000);

        // Checked before anything is written: a damaged file goes aside exactly as it was found.
        const QByteArray check = single("PRAGMA quick_check");
        // One row reading "ok" means nothing was found; otherwise the first row describes a
        // problem. A file that is no database at all already throws inside single().
        if (check != "ok")
            throw DamagedDatabase("integrity check failed: " + check.toStdString());
        // WAL with synchronous=NORMAL: a commit is in the WAL file (the OS has it)
        // when the statement returns, which survives a crash of the process.
        // Some network and FUSE file systems cannot share the WAL's memory map: a
        // rollback journal with synchronous=FULL gives the same guarantee there
        // (each commit is on disk before it returns), only slower.
        QByteArray walRefusal;
        try {
            const QByteArray mode = single("PRAGMA journal_mode=WAL").toLower();
            if (mode != "wal")
                walRefusal = "journal mode stays " + mode;
        } catch (const UnavailableDatabase &error) {
            walRefusal = error.what();
        }
        if (walRefusal.isEmpty()) {
            exec("PRAGMA synchronous=NORMAL");
        } else {
            if (single("PRAGMA journal_mode=DELETE").toLower() != "delete")
                throw UnavailableDatabase("neither WAL nor a rollback journal is available");
            exec("PRAGMA synchronous=FULL");
            Console::line(QStringLiteral("[Preferences] WAL not available for %1 (%2); using a rollback journal")
                              .arg(path, oneLine(walRefusal.constData())));
        }
        exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");

        Statement all(db, "SELECT key, value FROM preferences");
        int step;
        while ((step = sqlite3_step(all.get())) == SQLITE_ROW) {
            const QString key = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(all.get(), 0)),
                                                  sqlite3_column_bytes(all.get(), 0));
            switch (sqlite3_column_type(all.get(), 1)) {
            case SQLITE_TEXT:
                view.insert(key, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(all.get(), 1)),
                                            sqlite3_column_bytes(all.get(), 1)));
                break;
            case SQLITE_INTEGER:
                view.insert(key, qint64(sqlite3_column_int64(all.get(), 1)));
                break;
            default:
                // Such a key reads as absent, yet its row remains in the table; a later write to
                // the same key replaces it.
                break; // not written by this store; left in place
            }
        }
        // The loop also ends on an error. Throwing then keeps a partly read table from passing as
        // complete; _open() clears the rows already inserted.
        if (step != SQLITE_DONE)
            failOpen(db, step);

        // Prepared last, once the table exists. Parameter 1 is the key in both statements, as
        // bindKey() expects; parameter 2 is the value.
        upsert = Statement(db, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        erase = Statement(db, "DELETE FROM preferences WHERE key = ?1");
    }

    // Runs a bound statement to completion; PreferencesError on failure.
    void run(sqlite3_stmt *stmt, const QString &key)
    {
        const int rc = sqlite3_step(stmt);
        // Reset and cleared on failure too: the statement is reused by the next write and must not
        // keep pointers to this call's key and value.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE)
            throw PreferencesError("cannot save preference \"" + key.toStdString() + "\": " + sqliteMessage(db, rc));
    }
};

Preferences *Preferences::_instance = nullptr;

Preferences &Preferences::instance()
{
    // Creation is not guarded, so the first call must not run on two threads at once. It opens and
    // loads the database before returning.
    if (!_instance) {
        const QString dir = AppConfig::profileDir();
        QDir().mkpath(dir);
        _instance = new Preferences(QDir(dir).filePath(fileName()));
    }
    return *_instance;
}

QString Preferences::fileName()
{
    return QStringLiteral("preferences.sqlite3");
}

// A database that cannot be opened does not make construction fail; isPersistent() tells the
// outcome.
Preferences::Preferences(const QString &databasePath) : _path(databasePath)
{
    _open();
}

// Defined here because unique_ptr needs the complete Database type to delete it.
Preferences::~Preferences() = default;

void Preferences::_open()
{
    // _db is set only after open() has succeeded. When it throws, unwinding destroys the local
    // object and closes the connection before a handler below renames the file.
    auto attempt = [this] {
        _view.clear();
        auto db = std::make_unique<Database>();
        db->open(_path, _view);
        _db = std::move(db);
    };

    try {
        attempt();
        return;
    } catch (const DamagedDatabase &damage) {
        _view.clear();
        const QString aside = damagedName(_path);
        // The WAL, shared-memory and rollback journal files belong to the damaged
        // file: they go with it and never sit beside the fresh database.
        const bool moved = QFile::rename(_path, aside);
        for (const char *suffix : {"-wal", "-shm", "-journal"}) {
            const QString side = _path + QLatin1String(suffix);
            if (QFileInfo::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)))
                QFile::remove(side);
        }
        if (!moved) {
            Console::line(QStringLiteral("[Preferences] damaged database %1 (%2) could not be moved aside; "
                                         "starting with empty preferences that will not be saved")
                              .arg(_path, oneLine(damage.what())));
            // No second attempt: the damaged file still occupies the path, so opening would fail
            // again.
            return;
        }
        Console::line(QStringLiteral("[Preferences] damaged database (%1) kept as %2; starting with empty preferences")
                          .arg(oneLine(damage.what()), aside));
    } catch (const UnavailableDatabase &error) {
        _view.clear();
        Console::line(QStringLiteral("[Preferences] cannot open %1 (%2); starting with empty preferences that will "
                                     "not be saved")
                          .arg(_path, oneLine(error.what())));
        return;
    }

    // The path is free now, so this creates a new database. Both exception types derive from
    // runtime_error, so either ends here, without a third attempt.
    try {
        attempt();
    } catch (const std::runtime_error &error) {
        _view.clear();
        Console::line(QStringLiteral("[Preferences] cannot create %1 (%2); starting with empty preferences that will "
                                     "not be saved")
                          .arg(_path, oneLine(error.what())));
    }
}

bool Preferences::isPersistent() const
{
    return _db != nullptr;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    if (const std::optional<QByteArray> utf8 = getUtf8(key))
        return QString::fromUtf8(*utf8);
    return std::nullopt;
}

std::optional<QByteArray> Preferences::getUtf8(const QString &key) const
{
    const auto it = _view.constFind(key);
    if (it == _view.constEnd() || !std::holds_alternative<QByteArray>(*it))
        return std::nullopt;
    return std::get<QByteArray>(*it);
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const auto it = _view.constFind(key);
    if (it == _view.constEnd() || !std::holds_alternative<qint64>(*it))
        return std::nullopt;
    return std::get<qint64>(*it);
}

bool Preferences::containsKey(const QString &key) const
{
    // True for text and integers alike, so a key can be contained while getInt() or getString()
    // returns nothing for it.
    return _view.contains(key);
}

QCoro::Task<void> Preferences::setString(const QString &key, const QString &value)
{
    return _write(key, Value(value.toUtf8()));
}

QCoro::Task<void> Preferences::setUtf8(const QString &key, const QByteArray &utf8)
{
    return _write(key, Value(utf8));
}

QCoro::Task<void> Preferences::setInt(const QString &key, qint64 value)
{
    return _write(key, Value(value));
}

QCoro::Task<void> Preferences::remove(const QString &key)
{
    return _write(key, std::nullopt);
}

// QCoro tasks start at once: the commit and the view update below happen
// before the caller gets the task, so nothing can run in between.
QCoro::Task<void> Preferences::_write(QString key, std::optional<Value> value)
{
    // Thrown inside the coroutine, so the caller receives it through the task and not from the
    // call itself.
    if (!_db)
        throw PreferencesError("cannot save preference \"" + key.toStdString() + "\": no preferences database");
    // An empty optional means removal. Removing an unknown key succeeds, since a DELETE that
    // matches no row also ends with SQLITE_DONE.
    if (!value) {
        sqlite3_stmt *stmt = _db->erase.get();
        bindKey(stmt, key);
        _db->run(stmt, key);
        _view.remove(key);
        co_return;
    }
    sqlite3_stmt *stmt = _db->upsert.get();
    bindKey(stmt, key);
    // The text is bound without a copy. It points into `value`, which the coroutine holds until
    // the end.
    if (const auto *text = std::get_if<QByteArray>(&*value))
        sqlite3_bind_text(stmt, 2, text->constData(), int(text->size()), SQLITE_STATIC);
    else
        sqlite3_bind_int64(stmt, 2, std::get<qint64>(*value));
    _db->run(stmt, key);
    // Reached only when run() did not throw, so the view never shows an uncommitted value. The
    // value may be moved now because its binding has been cleared.
    _view.insert(key, std::move(*value));
}
