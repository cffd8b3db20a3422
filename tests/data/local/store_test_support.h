#pragma once

#include "test_temp.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "core/console.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

// A fresh folder under the build's test folder, removed when it goes away.
class TestFolder
{
public:
    TestFolder() : _dir(testTemplate(QStringLiteral("store"))) {}
    QString path() const { return _dir.path(); }
    QString file(const QString &name) const { return _dir.filePath(name); }

private:
    QTemporaryDir _dir;
};

// Collects console lines while it lives.
class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        _previous = Console::setSink([this](const QString &line) { lines << line; });
    }
    ~ConsoleCapture() { Console::setSink(std::move(_previous)); }
    QStringList lines;

private:
    Console::Sink _previous;
};

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Blocks until the task completes and returns its result or rethrows its
// error. QCoro::waitFor of QCoro 0.8 never returns when the task fails.
namespace awaiting {

template <typename T>
QCoro::Task<std::optional<T>> guarded(QCoro::Task<T> &task, std::exception_ptr &error)
{
    try {
        co_return co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<void> guarded(QCoro::Task<void> &task, std::exception_ptr &error)
{
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
}

} // namespace awaiting

template <typename T>
T awaitTask(QCoro::Task<T> &task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(awaiting::guarded(task, error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result = QCoro::waitFor(awaiting::guarded(task, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

template <typename T>
T awaitTask(QCoro::Task<T> &&task)
{
    return awaitTask(task);
}
