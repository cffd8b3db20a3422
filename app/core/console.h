#pragma once

#include <QString>

#include <functional>

// Diagnostic console lines. Every fixed console text of the program goes
// through here so that tests can capture them.
namespace Console {

using Sink = std::function<void(const QString &line)>;

// Writes one line to standard output (UTF-8), or hands it to the installed sink.
void line(const QString &text);

// Installs a sink (tests); an empty sink restores standard output. Returns the previous one.
Sink setSink(Sink sink);

} // namespace Console
