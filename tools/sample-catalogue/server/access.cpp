/*
 * Checks whether a host text names this server and handles the token for its controls. isOwnHost
 * compares a name and port with the loopback names and the given port. newControlToken makes a
 * random token, bearerToken extracts one from an Authorization value, and sameSecret compares the
 * two. The functions share no state.
 */
#include "access.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sample {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

bool isOwnHost(std::string_view host, int port, bool tls)
{
    std::string_view name = host;
    std::string_view portText;
    // An IPv6 address contains colons itself, so the port is looked for after the closing bracket:
    // "[::1]:8080" splits into "[::1]" and "8080".
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        name = host.substr(0, close + 1);
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return false;
            portText = rest.substr(1);
            if (portText.empty())
                return false;
        }
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        portText = host.substr(colon + 1);
        if (portText.empty())
            return false;
    }
    const std::string lowered = lower(name);
    if (lowered != "127.0.0.1" && lowered != "localhost" && lowered != "[::1]")
        return false;

    // Without a port the scheme's default counts, so plain "localhost" matches only port 80, or
    // 443 with tls.
    long given = tls ? 443 : 80;
    if (!portText.empty()) {
        // At most five digits keep stol in range, and the digit test rejects signs and spaces that
        // stol would accept.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        given = std::stol(std::string(portText));
    }
    return given == port;
}

std::string newControlToken()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random source for the control token");
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        token += digits[b >> 4];
        token += digits[b & 0xf];
    }
    return token;
}

std::string bearerToken(std::string_view authorization)
{
    constexpr std::string_view scheme = "bearer ";
    if (authorization.size() <= scheme.size() || lower(authorization.substr(0, scheme.size())) != scheme)
        return {};
    std::string_view token = authorization.substr(scheme.size());
    while (!token.empty() && token.front() == ' ')
        token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ')
        token.remove_suffix(1);
    return std::string(token);
}

bool sameSecret(std::string_view presented, std::string_view expected)
{
    // An empty expected token matches nothing, not even an empty presented one.
    if (presented.size() != expected.size() || expected.empty())
        return false;
    // Differences are collected over the full length without an early exit, so the duration does
    // not reveal how many leading bytes match.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(presented[i] ^ expected[i]);
    return difference == 0;
}

} // namespace sample
