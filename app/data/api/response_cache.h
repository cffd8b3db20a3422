#pragma once

#include "data/api/json_body.h"

#include <QByteArray>
#include <QHash>

#include <list>
#include <optional>

class Clock;

// The in-memory store of catalogue answers: keyed by the full request
// address, each entry living a fixed time after its last use, bounded in
// total size with least recently used entries dropped first. Entries hold the
// answer's bytes (a parsed document takes several times their size), so the
// bound is what the store really holds.
class ResponseCache
{
public:
    static constexpr qint64 kMaxTotalBytes = 7'340'032;
    static constexpr qint64 kMaxEntryBytes = 512'000; // larger entries are not stored

    explicit ResponseCache(Clock &clock, qint64 maxTotalBytes = kMaxTotalBytes, qint64 maxEntryBytes = kMaxEntryBytes);

    // A live entry, renewed to live maxStaleMs from now and made the most
    // recently used; an expired one is deleted and counts as absent.
    std::optional<QByteArray> lookup(const QByteArray &key, qint64 maxStaleMs);

    // Stores (or replaces) an entry of the given size that lives maxStaleMs
    // from now; false when the entry is too large to keep.
    bool store(const QByteArray &key, const QByteArray &body, qint64 sizeBytes, qint64 maxStaleMs);

    void clear();

    int count() const { return int(_entries.size()); }
    qint64 totalBytes() const { return _totalBytes; }

    // An entry's size: the body re-encoded as UTF-8 JSON plus the headers
    // encoded as a JSON object.
    static qint64 entrySize(const JsonBody &body, const QList<std::pair<QByteArray, QByteArray>> &headers);

private:
    struct Entry
    {
        QByteArray key;
        QByteArray body;
        qint64 sizeBytes = 0;
        qint64 expiresAtMs = 0;
    };
    using Entries = std::list<Entry>; // most recently used first

    void remove(Entries::iterator it);

    Clock &_clock;
    const qint64 _maxTotalBytes;
    const qint64 _maxEntryBytes;
    Entries _entries;
    QHash<QByteArray, Entries::iterator> _index;
    qint64 _totalBytes = 0;
};
