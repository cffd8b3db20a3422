/*
 * Keeps fault rules in a map guarded by one mutex and merges those that match a path into a single
 * FaultEffect, so concurrent requests cannot spend the same use twice.
 */
#include "fault_rules.h"

#include <algorithm>

namespace sample {

int FaultRules::add(const FaultRule &rule)
{
    // The pattern compiles before the lock and before an id is taken, so a throwing pattern
    // changes nothing.
    Entry entry{rule, PathPattern(rule.pathPattern), rule.failNext};
    std::lock_guard lock(_mutex);
    const int id = _nextId++;
    _rules.emplace(id, std::move(entry));
    return id;
}

void FaultRules::remove(int id)
{
    std::lock_guard lock(_mutex);
    _rules.erase(id);
}

void FaultRules::clear()
{
    std::lock_guard lock(_mutex);
    _rules.clear();
}

FaultEffect FaultRules::apply(const std::string &path)
{
    FaultEffect effect;
    std::lock_guard lock(_mutex);
    // Ids only grow and the map is sorted by them, so this runs from oldest to newest, and the
    // tests for unset fields below let the oldest win.
    for (auto it = _rules.begin(); it != _rules.end();) {
        Entry &entry = it->second;
        const FaultRule &rule = entry.rule;
        if (!entry.pattern.search(path)) {
            ++it;
            continue;
        }
        effect.delayMs += std::max(0, rule.delayMs);
        if (effect.status == 0 && rule.status > 0)
            effect.status = rule.status;
        if (effect.closeAfterBytes < 0 && rule.closeAfterBytes >= 0)
            effect.closeAfterBytes = rule.closeAfterBytes;
        if (effect.throttleBytesPerSecond <= 0 && rule.throttleBytesPerSecond > 0)
            effect.throttleBytesPerSecond = rule.throttleBytesPerSecond;
        if (rule.failNext > 0) {
            // A once-only rule with no other outcome is a plain failure.
            if (effect.status == 0 && rule.status <= 0 && rule.closeAfterBytes < 0 && rule.throttleBytesPerSecond <= 0)
                effect.status = 500;
            // With failNext 2 the first match leaves 1 and the second erases the rule.
            if (--entry.remaining <= 0) {
                it = _rules.erase(it);
                continue;
            }
        }
        ++it;
    }
    return effect;
}

} // namespace sample
