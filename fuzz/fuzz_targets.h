#pragma once

// The fuzz targets: each feeds one input to a reader of outside input the way
// the program does. A target returns when the reader read the input or refused
// it with its clear error; everything else escapes: a crash, an exception the
// reader does not promise, or a broken promise (checked with fuzz::require).
// The libFuzzer harnesses (fuzz/libfuzzer_main.cpp) and the replay test
// (tests/fuzz) call the same functions.

#include <QByteArrayView>

#include <span>

namespace fuzz {

using Target = void (*)(QByteArrayView input);

struct NamedTarget
{
    const char *name; // also the folder under fuzz/corpus, fuzz/regressions and fuzz/findings
    Target run;
};

void records(QByteArrayView input);       // catalogue answers through every record reader and the paging rule
void manifest(QByteArrayView input);      // the desktop manifest and the rich text of its messages
void rich_text(QByteArrayView input);     // the manifest's light markup on its own
void playlist(QByteArrayView input);      // HLS master and media playlists, the local playlist rewriter
void startup(QByteArrayView input);       // start-up arguments and the named route they carry
void stores(QByteArrayView input);        // the stored download list, watch history and watch-later list
void preferences_file(QByteArrayView input); // the preferences database file itself
void sample_server(QByteArrayView input); // the sample server's own parsing of requests

// Every target, by name.
std::span<const NamedTarget> targets();
const NamedTarget *find(const char *name);

// Ends the process with a message when a reader breaks a promise it makes. An
// abort rather than an exception, so that the fuzzer stops here with a reproducer.
void require(bool condition, const char *promise);

// The clear refusal every JSON reader gives: a parse or type error with a message.
// Any other exception is let through.
template <class F>
void readOrRefuse(F &&read);

} // namespace fuzz

#include "fuzz_support.h"
