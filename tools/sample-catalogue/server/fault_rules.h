#pragma once

#include "path_pattern.h"
#include "sample_server.h"

#include <map>
#include <mutex>
#include <string>

namespace sample {

// What the matching fault rules do to one request.
struct FaultEffect {
    int delayMs = 0;
    int status = 0;                  // 0: answer normally
    long long closeAfterBytes = -1;  // >= 0: drop the connection after this many body bytes
    long long throttleBytesPerSecond = 0;
};

// The fault rules of one server. Every rule whose pattern is found in the path applies:
// delays add up; for the other effects the oldest matching rule wins.
class FaultRules
{
public:
    // Throws PatternError for a pattern that cannot be used.
    int add(const FaultRule &rule);
    void remove(int id);
    void clear();
    // Applies the rules to one request, spending one use of each "fail next N" rule that matches.
    FaultEffect apply(const std::string &path);

private:
    struct Entry {
        FaultRule rule;
        PathPattern pattern;
        int remaining = 0; // uses left for a "fail next N" rule
    };
    std::mutex _mutex;
    std::map<int, Entry> _rules;
    int _nextId = 1;
};

} // namespace sample
