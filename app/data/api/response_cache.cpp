/*
 * Keeps answers in a list ordered by last use, with a hash from key to list position so that
 * finding one needs no scan. Hits move to the front, evictions take the back, and remove() keeps
 * list, hash and byte total in step. Expiry is checked only when a key is looked up.
 */
#include "data/api/response_cache.h"

#include "core/clock.h"

ResponseCache::ResponseCache(Clock &clock, qint64 maxTotalBytes, qint64 maxEntryBytes)
    : _clock(clock)
    , _maxTotalBytes(maxTotalBytes)
    , _maxEntryBytes(maxEntryBytes)
{
}

std::optional<QByteArray> ResponseCache::lookup(const QByteArray &key, qint64 maxStaleMs)
{
    const auto found = _index.constFind(key);
    if (found == _index.constEnd())
        return std::nullopt;
    const Entries::iterator it = found.value();
    const qint64 now = _clock.nowMs();
    // Stored at 1000 ms for 500 ms, an entry is already dead at 1500.
    if (it->expiresAtMs <= now) {
        remove(it);
        return std::nullopt;
    }
    it->expiresAtMs = now + maxStaleMs;
    // Splicing keeps the iterator valid, so _index needs no update.
    _entries.splice(_entries.begin(), _entries, it);
    return it->body;
}

bool ResponseCache::store(const QByteArray &key, const QByteArray &body, qint64 sizeBytes, qint64 maxStaleMs)
{
    if (sizeBytes > _maxEntryBytes)
        return false;
    if (const auto found = _index.constFind(key); found != _index.constEnd())
        remove(found.value());
    _entries.push_front(Entry{key, body, sizeBytes, _clock.nowMs() + maxStaleMs});
    _index.insert(key, _entries.begin());
    _totalBytes += sizeBytes;
    // The new entry is at the front and thus the last to go.
    while (_totalBytes > _maxTotalBytes && !_entries.empty())
        remove(std::prev(_entries.end()));
    return true;
}

void ResponseCache::clear()
{
    _entries.clear();
    _index.clear();
    _totalBytes = 0;
}

void ResponseCache::remove(Entries::iterator it)
{
    // Size and key are read from the entry, so the erase comes last.
    _totalBytes -= it->sizeBytes;
    _index.remove(it->key);
    _entries.erase(it);
}

qint64 ResponseCache::entrySize(const JsonBody &body, const QList<std::pair<QByteArray, QByteArray>> &headers)
{
    JsonWriter writer;
    writer.beginObject();
    for (const auto &[name, value] : headers) {
        writer.key(std::string_view(name.constData(), size_t(name.size())));
        writer.value(std::string_view(value.constData(), size_t(value.size())));
    }
    writer.endObject();
    return body.root().toJson().size() + writer.bytes().size();
}
