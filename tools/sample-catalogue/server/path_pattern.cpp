/*
 * Parses a pattern by recursive descent into a tree of nodes, flattens the tree into a list of
 * steps, and runs those steps over a text as threads that advance together, one byte at a time.
 * The constructor does the first two stages and throws PatternError when either fails; search only
 * reads the result and keeps its working lists local. Character sets stay outside the tree: the
 * parser appends them to the pattern's own list, and nodes and steps carry an index into it. Steps
 * that neither branch nor finish continue at the next index, so the order in which they are
 * written is part of the meaning.
 */
#include "path_pattern.h"

#include <algorithm>
#include <utility>

namespace sample {

namespace {

using Op = PathPattern::Op;
using Step = PathPattern::Step;
using Set = std::array<bool, 256>;

// ASCII only: bytes of a multi-byte UTF-8 character are not word bytes, so "\b" sees an edge
// between "a" and "é".
bool isWordByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is not a hex digit, which hexEscape turns into an error.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One piece of the parsed pattern.
struct Node {
    enum Kind { Empty, Byte, Set, Any, Begin, End, WordEdge, NotWordEdge, Concat, Alt, Repeat };
    Kind kind = Empty;
    unsigned char byte = 0;
    int set = 0;                 // Set: index into the pattern's sets
    int min = 0, max = 0;        // Repeat: max -1 for no limit
    std::vector<Node> children;  // Concat, Alt: the parts; Repeat: the one repeated

    // True for nodes that test a position and read no byte; term refuses a repeat written directly
    // after one. A group is parsed into a Concat, so "(^)*" is accepted, and the seen marks in
    // search end that loop.
    bool isAssertion() const { return kind == Begin || kind == End || kind == WordEdge || kind == NotWordEdge; }
};

// The calls nest as alternatives, sequence, term, atom, group and back to alternatives, all moving
// the one cursor _i. The pattern and the sets are held by reference, so both must outlive the
// parser.
class Parser
{
public:
    Parser(const std::string &pattern, std::vector<Set> &sets) : _p(pattern), _sets(sets) {}

    Node parse()
    {
        // For "a)b" this returns with the cursor at 1, short of the size 3, and the pattern is
        // refused.
        Node root = alternatives(0);
        if (_i < _p.size()) // only a ")" stops the top level early
            fail("dấu \")\" không có \"(\" mở tương ứng");
        return root;
    }

private:
    // The position reported is the cursor's zero-based byte offset, so callers that have read past
    // the culprit move _i back first.
    [[noreturn]] void fail(const std::string &what) const
    {
        throw PatternError(what + " (vị trí " + std::to_string(_i) + ")");
    }

    bool atEnd() const { return _i >= _p.size(); }
    // Callers rule out the end of the pattern first.
    char peek() const { return _p[_i]; }

    // A lone branch is returned without an Alt around it. In "a|" the second branch is an empty
    // sequence, which matches the empty text.
    Node alternatives(int depth)
    {
        Node first = sequence(depth);
        if (atEnd() || peek() != '|')
            return first;
        Node alt{Node::Alt};
        alt.children.push_back(std::move(first));
        while (!atEnd() && peek() == '|') {
            ++_i;
            alt.children.push_back(sequence(depth));
        }
        return alt;
    }

    // May return a Concat without children, for "" or "()": it compiles to no steps and so matches
    // without reading.
    Node sequence(int depth)
    {
        Node seq{Node::Concat};
        while (!atEnd() && peek() != '|' && peek() != ')')
            seq.children.push_back(term(depth));
        return seq;
    }

    Node term(int depth)
    {
        const std::size_t start = _i;
        int min = 0, max = 0;
        // Catches a repeat with nothing before it, as in "*a" or "a|+". The cursor goes back so
        // that the message points at the repeat itself.
        if (quantifier(min, max)) {
            _i = start;
            fail("phép lặp không có gì để lặp");
        }
        Node atom = this->atom(depth);
        if (!quantifier(min, max))
            return atom;
        if (atom.isAssertion())
            fail("phép lặp đặt sau một điều kiện vị trí");
        if (!atEnd() && peek() == '?') // lazy: the same paths match
            ++_i;
        const std::size_t next = _i;
        int ignored = 0;
        if (quantifier(ignored, ignored)) {
            _i = next;
            fail("phép lặp chồng lên một phép lặp khác (hãy đặt phần lặp trong một nhóm)");
        }
        Node repeat{Node::Repeat};
        repeat.min = min;
        repeat.max = max;
        repeat.children.push_back(std::move(atom));
        return repeat;
    }

    // Reads "*", "+", "?" or "{n}", "{n,}", "{n,m}" at the cursor; leaves the cursor alone otherwise.
    bool quantifier(int &min, int &max)
    {
        if (atEnd())
            return false;
        switch (peek()) {
        case '*': ++_i; min = 0; max = -1; return true;
        case '+': ++_i; min = 1; max = -1; return true;
        case '?': ++_i; min = 0; max = 1; return true;
        case '{': break;
        default: return false;
        }
        // Counts are read with a separate cursor, so "{a}" or "{2" returns false with _i unmoved;
        // atom then rejects the bare "{".
        std::size_t j = _i + 1;
        const auto number = [&](int &value) {
            const std::size_t from = j;
            long long n = 0;
            while (j < _p.size() && isDigit(_p[j])) {
                // The clamp to 1001 keeps long digit runs from overflowing: "99999" goes 9, 99,
                // 999, 1001, 1001. That many copies of a body with at least one step already
                // exceed MaxProgram, so the exact count no longer matters.
                n = std::min<long long>(n * 10 + (_p[j] - '0'), PathPattern::MaxProgram + 1);
                ++j;
            }
            value = int(n);
            return j > from;
        };
        if (!number(min))
            return false;
        // "{3}" leaves both at 3, "{3,}" turns max into -1 and "{3,5}" makes it 5. "{,5}" has
        // failed above, since the first number is required.
        max = min;
        if (j < _p.size() && _p[j] == ',') {
            ++j;
            if (!number(max))
                max = -1;
        }
        if (j >= _p.size() || _p[j] != '}')
            return false;
        _i = j + 1;
        // The test for max >= 0 keeps the "no limit" value -1 from being taken for a maximum below
        // min.
        if (max >= 0 && max < min)
            fail("phép lặp {n,m} có m nhỏ hơn n");
        return true;
    }

    // term and sequence have already dealt with the end of the pattern, "|", ")", "*", "+" and
    // "?", so none of them reaches the default branch. A lone "]" or "}" does, and stands for
    // itself.
    Node atom(int depth)
    {
        const char c = _p[_i++];
        switch (c) {
        case '(': return group(depth);
        case '[': return charClass();
        case '.': return Node{Node::Any};
        case '^': return Node{Node::Begin};
        case '$': return Node{Node::End};
        case '\\': return escape();
        case '{':
            // Back onto the brace, so that the message gives its position.
            --_i;
            fail("dấu \"{\" không mở một phép lặp (viết \"\\{\" cho chính nó)");
        default: return byteNode(static_cast<unsigned char>(c));
        }
    }

    static Node byteNode(unsigned char c)
    {
        Node n{Node::Byte};
        n.byte = c;
        return n;
    }

    // Both group forms return the inner node itself: nothing is captured, and grouping only shows
    // in the shape of the tree. The nesting limit bounds the recursion of the parser and later of
    // the compiler; 64 nested groups pass and the 65th fails.
    Node group(int depth)
    {
        if (depth + 1 > PathPattern::MaxNesting)
            fail("quá nhiều nhóm lồng nhau");
        if (!atEnd() && peek() == '?') {
            if (_i + 1 < _p.size() && _p[_i + 1] == ':')
                _i += 2;
            else
                fail("chỉ hỗ trợ nhóm \"(…)\" và \"(?:…)\", không hỗ trợ nhìn trước, nhìn sau hay nhóm có tên");
        }
        Node inner = alternatives(depth + 1);
        if (atEnd())
            fail("thiếu dấu \")\"");
        // alternatives stops only at the end or at ")", and the end is excluded above, so this
        // skips the ")".
        ++_i;
        return inner;
    }

    // The set one of "dDsSwW" stands for.
    static Set classEscape(char c)
    {
        Set s{};
        for (int b = 0; b < 256; ++b) {
            const auto u = static_cast<unsigned char>(b);
            // Setting bit 0x20 lowers the letter ('D' 0x44 becomes 'd' 0x64), so both cases share
            // one test and the capital is inverted below. The inversion covers all 256 bytes, so
            // "\D" also takes single bytes of a multi-byte character.
            switch (c | 0x20) {
            case 'd': s[b] = isDigit(char(u)); break;
            case 's': s[b] = u == ' ' || (u >= '\t' && u <= '\r'); break;
            case 'w': s[b] = isWordByte(u); break;
            }
            if (c >= 'A' && c <= 'Z')
                s[b] = !s[b];
        }
        return s;
    }

    static bool isClassEscape(char c)
    {
        return c == 'd' || c == 'D' || c == 's' || c == 'S' || c == 'w' || c == 'W';
    }

    // Hands out an index rather than a pointer, since the vector may reallocate as later sets are
    // added.
    int addSet(Set s)
    {
        _sets.push_back(std::move(s));
        return int(_sets.size()) - 1;
    }

    // The code point of "\xHH" or "\uHHHH" after its letter.
    unsigned hexEscape(int digits)
    {
        unsigned value = 0;
        for (int k = 0; k < digits; ++k) {
            const int h = _i < _p.size() ? hexValue(_p[_i]) : -1;
            if (h < 0)
                fail(std::string("\\") + (digits == 2 ? "x" : "u") + " cần " + std::to_string(digits) + " chữ số hex");
            // For "\x41" the value goes 4, then 4 * 16 + 1 = 65, the letter "A".
            value = value * 16 + unsigned(h);
            ++_i;
        }
        return value;
    }

    // The byte an escape stands for; the cursor is after the backslash. Class escapes and
    // "\b"/"\B" are the callers'.
    unsigned char escapedByte(bool inClass, std::string &utf8)
    {
        // Needs a character after the backslash, which both callers check. A result of one byte is
        // returned; a longer one goes into utf8, and the returned 0 then means nothing.
        const char c = _p[_i++];
        switch (c) {
        case 't': return '\t';
        case 'n': return '\n';
        case 'v': return '\v';
        case 'f': return '\f';
        case 'r': return '\r';
        case '0':
            if (!atEnd() && isDigit(peek()))
                fail("không hỗ trợ số bát phân sau \"\\0\"");
            return 0;
        case 'x': return static_cast<unsigned char>(hexEscape(2));
        case 'u': {
            const unsigned cp = hexEscape(4);
            if (cp < 0x80)
                return static_cast<unsigned char>(cp);
            if (inClass)
                fail("ký tự ngoài ASCII trong \"[…]\": lớp ký tự so từng byte");
            if (cp < 0x800) {
                utf8 = {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
            } else {
                utf8 = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
            }
            return 0;
        }
        default: break;
        }
        if (c >= '1' && c <= '9')
            fail("không hỗ trợ tham chiếu ngược");
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            fail(std::string("\"\\") + c + "\" không phải một ký tự thoát được hỗ trợ");
        return static_cast<unsigned char>(c); // "\." "\/" "\\" …: the character itself
    }

    Node escape()
    {
        if (atEnd())
            fail("dấu \"\\\" ở cuối mẫu");
        const char c = peek();
        // Handled before escapedByte because "\b" is a word edge here but a backspace inside
        // "[…]", where charClass deals with it.
        if (c == 'b' || c == 'B') {
            ++_i;
            return Node{c == 'b' ? Node::WordEdge : Node::NotWordEdge};
        }
        if (isClassEscape(c)) {
            ++_i;
            Node n{Node::Set};
            n.set = addSet(classEscape(c));
            return n;
        }
        std::string utf8;
        const unsigned char b = escapedByte(false, utf8);
        // An empty utf8 is the sign that b is the whole character, even when b is 0 as for "\0".
        if (utf8.empty())
            return byteNode(b);
        Node seq{Node::Concat}; // one character, repeated as a whole
        for (char u : utf8)
            seq.children.push_back(byteNode(static_cast<unsigned char>(u)));
        return seq;
    }

    Node charClass()
    {
        // A "]" straight after the opening closes the class: "[]" keeps this empty set and matches
        // no byte, while "[^]" inverts it and matches any byte.
        Set s{};
        bool negated = false;
        if (!atEnd() && peek() == '^') {
            negated = true;
            ++_i;
        }
        // One member: a byte (returned) or a class escape (merged into s, -1 returned).
        const auto member = [&]() -> int {
            const char c = _p[_i++];
            if (c != '\\')
                return static_cast<unsigned char>(c);
            if (atEnd())
                fail("dấu \"\\\" ở cuối mẫu");
            if (isClassEscape(peek())) {
                const Set e = classEscape(_p[_i++]);
                for (int b = 0; b < 256; ++b)
                    s[b] = s[b] || e[b];
                return -1;
            }
            if (peek() == 'b') {
                ++_i;
                return '\b';
            }
            std::string unused;
            return escapedByte(true, unused);
        };
        while (true) {
            if (atEnd())
                fail("thiếu dấu \"]\"");
            if (peek() == ']') {
                ++_i;
                break;
            }
            const int low = member();
            // A "-" makes a range only when a further member follows: in "[a-]" and "[-a]" it
            // stands for itself.
            if (_i + 1 < _p.size() && peek() == '-' && _p[_i + 1] != ']') {
                ++_i;
                const int high = member();
                // A class escape yields -1, so "[\d-z]" and "[a-\d]" are refused as ranges.
                if (low < 0 || high < 0)
                    fail("khoảng \"a-b\" trong \"[…]\" cần hai ký tự");
                if (high < low)
                    fail("khoảng trong \"[…]\" ngược chiều");
                // The counter is an int so that a range ending at 255 terminates; an unsigned char
                // would wrap to 0.
                for (int b = low; b <= high; ++b)
                    s[b] = true;
            } else if (low >= 0) {
                s[low] = true;
            }
        }
        // Inverted only once the members are merged, so "^" applies to their union. The result
        // includes line breaks, unlike ".".
        if (negated)
            for (bool &in : s)
                in = !in;
        Node n{Node::Set};
        n.set = addSet(std::move(s));
        return n;
    }

    const std::string &_p;
    std::size_t _i = 0;
    std::vector<Set> &_sets;
};

// Appends steps in the order they run. Branch targets that are not known yet are filled in after
// the part they skip has been written.
class Compiler
{
public:
    explicit Compiler(std::vector<Step> &program) : _program(program) {}

    void compile(const Node &root)
    {
        emit(root);
        // The closing Match gives the steps before it a valid successor and makes here() at the
        // end of the tree a valid target.
        push({Op::Match});
    }

private:
    // Returns an index because a reference into the program would dangle when the vector grows.
    // The limit counts the final Match too: "a{999}" fits exactly in 1000 steps and "a{1000}"
    // throws.
    int push(Step step)
    {
        if (int(_program.size()) >= PathPattern::MaxProgram)
            throw PatternError("mẫu quá lớn: quá " + std::to_string(PathPattern::MaxProgram)
                               + " bước sau khi viết ra các phép lặp");
        _program.push_back(step);
        return int(_program.size()) - 1;
    }

    int here() const { return int(_program.size()); }

    void emit(const Node &n)
    {
        switch (n.kind) {
        case Node::Empty: return;
        case Node::Byte: push({Op::Byte, n.byte}); return;
        case Node::Set: push({Op::Set, 0, n.set}); return;
        case Node::Any: push({Op::Any}); return;
        case Node::Begin: push({Op::Begin}); return;
        case Node::End: push({Op::End}); return;
        case Node::WordEdge: push({Op::WordEdge}); return;
        case Node::NotWordEdge: push({Op::NotWordEdge}); return;
        case Node::Concat:
            for (const Node &c : n.children)
                emit(c);
            return;
        // "a|b" becomes 0 Split to 1 and 3, 1 Byte a, 2 Jump to 4, 3 Byte b, 4 Match. The last
        // branch needs no Split, as the one before it already leads there.
        case Node::Alt: {
            std::vector<int> jumps;
            for (std::size_t k = 0; k + 1 < n.children.size(); ++k) {
                const int split = push({Op::Split});
                _program[split].a = here();
                emit(n.children[k]);
                jumps.push_back(push({Op::Jump}));
                _program[split].b = here();
            }
            emit(n.children.back());
            for (int j : jumps)
                _program[j].a = here();
            return;
        }
        case Node::Repeat: {
            const Node &body = n.children.front();
            // The required copies come first. "a+" becomes 0 Byte a, 1 Split to 2 and 4, 2 Byte a,
            // 3 Jump to 1, 4 Match.
            for (int k = 0; k < n.min; ++k)
                emit(body);
            if (n.max < 0) {
                const int loop = push({Op::Split});
                _program[loop].a = here();
                emit(body);
                push({Op::Jump, 0, loop});
                _program[loop].b = here();
                return;
            }
            // Optional copies each get a Split that leaves the whole repeat: "a{2,4}" is Byte,
            // Byte, Split, Byte, Split, Byte, with both exits going to step 6.
            std::vector<int> exits;
            for (int k = n.min; k < n.max; ++k) {
                const int split = push({Op::Split});
                _program[split].a = here();
                exits.push_back(split);
                emit(body);
            }
            for (int s : exits)
                _program[s].b = here();
            return;
        }
        }
    }

    std::vector<Step> &_program;
};

} // namespace

PathPattern::PathPattern(const std::string &pattern)
{
    Parser parser(pattern, _sets);
    const Node root = parser.parse();
    // The tree is dropped after this; search needs only the steps and the sets.
    Compiler(_program).compile(root);
}

bool PathPattern::search(const std::string &text) const
{
    if (_program.empty())
        return true; // never compiled: as the empty pattern, found everywhere
    const std::size_t n = text.size();
    // Threads waiting to read the byte at the current position, each program step at most
    // once; `seen` holds, per step, the last position it was added at (plus one).
    std::vector<int> current, next, stack;
    // Storing pos + 1 lets 0 mean "never" and saves clearing the marks between positions. Threads
    // put in next for pos + 1 carry the same mark as the start thread added after the swap, so a
    // step is not listed twice.
    std::vector<std::size_t> seen(_program.size(), 0);
    current.reserve(_program.size());
    next.reserve(_program.size());

    // Follows the steps that read nothing from `pc` at `pos`; true when one reaches Match.
    const auto add = [&](std::vector<int> &list, int pc, std::size_t pos) {
        const Op first = _program[std::size_t(pc)].op;
        if (first == Op::Byte || first == Op::Set || first == Op::Any) { // the common case: no detour
            if (seen[std::size_t(pc)] != pos + 1) {
                seen[std::size_t(pc)] = pos + 1;
                list.push_back(pc);
            }
            return false;
        }
        const bool wordBefore = pos > 0 && isWordByte(static_cast<unsigned char>(text[pos - 1]));
        const bool wordAfter = pos < n && isWordByte(static_cast<unsigned char>(text[pos]));
        // An explicit stack instead of recursion keeps long chains of branches off the call stack.
        stack.assign(1, pc);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            // Ends loops that read nothing: in "(a*)*" the inner loop leads back to the outer
            // Split, which is already marked at this position.
            if (seen[std::size_t(at)] == pos + 1)
                continue;
            seen[std::size_t(at)] = pos + 1;
            const Step &s = _program[std::size_t(at)];
            switch (s.op) {
            case Op::Match: return true;
            case Op::Jump: stack.push_back(s.a); break;
            // Target a is popped first, but the order cannot change the answer, since only the
            // existence of a match is reported.
            case Op::Split: stack.push_back(s.b); stack.push_back(s.a); break;
            case Op::Begin: if (pos == 0) stack.push_back(at + 1); break;
            case Op::End: if (pos == n) stack.push_back(at + 1); break;
            case Op::WordEdge: if (wordBefore != wordAfter) stack.push_back(at + 1); break;
            case Op::NotWordEdge: if (wordBefore == wordAfter) stack.push_back(at + 1); break;
            case Op::Byte:
            case Op::Set:
            case Op::Any: list.push_back(at); break;
            }
        }
        return false;
    };

    // Runs up to and including pos == n, so that "$" or an empty pattern can match at the end.
    // With "ab" in "xab", step 0 fails on "x", reads "a" at 1, and step 1 reads "b" at 2, which
    // reaches Match.
    for (std::size_t pos = 0;; ++pos) {
        if (add(current, 0, pos)) // a match may also start here
            return true;
        // Checked after the start thread is added and before text[pos] is read, as no byte is left
        // here.
        if (pos == n)
            return false;
        const auto c = static_cast<unsigned char>(text[pos]);
        next.clear();
        for (int at : current) {
            const Step &s = _program[std::size_t(at)];
            const bool reads = (s.op == Op::Byte && s.byte == c) || (s.op == Op::Set && _sets[std::size_t(s.a)][c])
                || (s.op == Op::Any && c != '\n' && c != '\r');
            if (reads && add(next, at + 1, pos + 1))
                return true;
        }
        // The swap keeps both buffers' capacity; the old list is cleared before its next use.
        std::swap(current, next);
    }
}

} // namespace sample
