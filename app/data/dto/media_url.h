#pragma once

#include <QString>

// Turns a stored media path or address into an address ready to load:
// trimmed; absolute http(s) addresses unchanged; "//host/x" given the catalogue
// origin's scheme; other paths made absolute against the catalogue origin; TMDB
// originals downsized to w200.
QString resolveMediaUrl(const QString &text);

// Rewrites "/t/p/original/" to "/t/p/w200/" in TMDB image addresses only.
QString _optimizeTmdbSize(const QString &address);
