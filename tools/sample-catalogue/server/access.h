#pragma once

// Who the server answers: only clients that address it by its own loopback
// name and port (a page of another site that resolves its name to 127.0.0.1
// sends its own name in Host and is refused), and the test controls only to
// holders of the run's token.

#include <string>
#include <string_view>

namespace sample {

// Host header values of this server: "127.0.0.1", "localhost" or "[::1]"
// (names without regard to case), with ":port", which may be left out only
// when the port is the scheme's default. Anything else, empty included, is foreign.
bool isOwnHost(std::string_view host, int port, bool tls);

// A fresh random token for the controls of one run: 32 hex digits.
std::string newControlToken();

// The token presented in "Authorization: Bearer <token>"; "" when there is none.
std::string bearerToken(std::string_view authorization);

// Equal texts, compared in a time that does not depend on where they differ.
bool sameSecret(std::string_view presented, std::string_view expected);

} // namespace sample
