#pragma once

#include <QList>

// How a catalogue request uses the response cache.
struct CacheOptions
{
    enum class Policy {
        ForceCache, // answer from the store whenever a live entry exists; store successes
        NoCache,    // never answered from the store, never stored
    };

    Policy policy = Policy::ForceCache;
    qint64 maxStaleMs = 1800 * 1000;          // an entry lives this long after its last use
    QList<int> noFallbackStatuses = {401, 403}; // failures that are never answered from the store
    bool allowPostMethod = false;
};
