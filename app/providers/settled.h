#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

// The outcome of an awaited task kept as a value: either its result or the text
// of its failure. Lets a caller start several requests at once and wait for all
// of them, whatever each one's fate, before applying anything.
//
//     auto a = settle(repo.getLatestVideos());  // both run from here on
//     auto b = settle(repo.getHotVideos());
//     Settled<...> latest = co_await std::move(a);
//     Settled<...> hot = co_await std::move(b);
template<typename T>
struct Settled
{
    std::optional<T> value;
    QString error; // empty on success

    bool ok() const { return value.has_value(); }
};

template<typename T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (const std::exception &e) {
        outcome.error = QString::fromUtf8(e.what());
        if (outcome.error.isEmpty())
            outcome.error = QStringLiteral("unknown error");
    } catch (...) {
        outcome.error = QStringLiteral("unknown error");
    }
    co_return outcome;
}
