/*
 * Holds the fixed table that ties target names to functions, and the helpers targets share to
 * abort on a broken promise or split their input.
 */
#include "fuzz_targets.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

namespace {

// The libFuzzer entry calls its target directly, so a target without a row here still runs there
// but is unknown to targets() and find().
constexpr std::array kTargets{
    NamedTarget{"records", &records},
    NamedTarget{"manifest", &manifest},
    NamedTarget{"rich_text", &rich_text},
    NamedTarget{"playlist", &playlist},
    NamedTarget{"startup", &startup},
    NamedTarget{"stores", &stores},
    NamedTarget{"preferences_file", &preferences_file},
    NamedTarget{"sample_server", &sample_server},
};

} // namespace

std::span<const NamedTarget> targets()
{
    return kTargets;
}

const NamedTarget *find(const char *name)
{
    // The match is exact and case-sensitive; name must not be null, since strcmp reads it.
    for (const NamedTarget &target : kTargets)
        if (std::strcmp(target.name, name) == 0)
            return &target;
    return nullptr;
}

void require(bool condition, const char *promise)
{
    if (condition)
        return;
    // stderr is unbuffered, so the message is out before abort(), which need not flush streams.
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// Both parts are views into the input's bytes, so they must not outlive them.
std::pair<QByteArrayView, QByteArrayView> firstLine(QByteArrayView input)
{
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0)
        return {input, {}};
    // For "ab\ncd" newline is 2, giving "ab" and "cd"; a line break in last place leaves an empty
    // rest.
    return {input.first(newline), input.sliced(newline + 1)};
}

} // namespace fuzz
