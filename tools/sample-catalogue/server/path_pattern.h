#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sample {

// A pattern that cannot be used: malformed, asks for something the matcher does not do
// (back-references, look-arounds), or would compile to more than PathPattern::MaxProgram steps.
class PatternError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// A fault rule's path pattern: the ECMAScript regular expression syntax without back-references
// and look-arounds (literals and escapes, ".", classes, "^", "$", "\b", groups, "|", and the
// repeats "*", "+", "?", "{n,m}", lazy or not), searched anywhere in a path byte by byte.
//
// Matching runs every alternative side by side over the path (a Thompson automaton), so one
// search costs at most the path's length times the program's size, whatever the pattern: a
// backtracking engine can take exponential time on repeats of repeats such as "(a+)*b".
class PathPattern
{
public:
    static constexpr int MaxProgram = 1000;  // steps; counted repeats are written out
    static constexpr int MaxNesting = 64;    // groups inside groups

    PathPattern() = default;
    explicit PathPattern(const std::string &pattern); // throws PatternError

    bool search(const std::string &text) const;

    enum class Op : std::uint8_t { Byte, Set, Any, Split, Jump, Begin, End, WordEdge, NotWordEdge, Match };
    struct Step {
        Op op = Op::Match;
        std::uint8_t byte = 0;
        int a = 0; // Set: index into _sets; Split/Jump: target
        int b = 0; // Split: second target
    };

private:
    std::vector<Step> _program;
    std::vector<std::array<bool, 256>> _sets; // per byte: in the set
};

} // namespace sample
