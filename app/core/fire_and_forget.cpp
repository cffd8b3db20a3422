/*
 * Awaits a task and stops its exceptions here: with a context they become a console line, with an
 * empty one they are dropped.
 */
#include "core/fire_and_forget.h"

#include "core/console.h"

// Parameters are taken by value so that the coroutine frame owns them after the caller has
// returned.
QCoro::Task<void> fireAndForget(QCoro::Task<void> task, QString context)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        if (!context.isEmpty())
            Console::line(context + QString::fromUtf8(error.what()));
    } catch (...) {
        if (!context.isEmpty())
            Console::line(context + QStringLiteral("unknown error"));
    }
}
