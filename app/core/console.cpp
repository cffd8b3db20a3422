/*
 * Routes console lines to one shared, replaceable sink, or to standard output while none is set.
 */
#include "core/console.h"

#include <cstdio>

namespace {

Console::Sink &currentSink()
{
    static Console::Sink sink;
    return sink;
}

} // namespace

void Console::line(const QString &text)
{
    if (const Sink &sink = currentSink()) {
        sink(text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed per line so that text appears at once even when output is piped.
    std::fflush(stdout);
}

Console::Sink Console::setSink(Sink sink)
{
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}
