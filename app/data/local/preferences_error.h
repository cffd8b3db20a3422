#pragma once

#include <stdexcept>

// A preferences write that did not reach the database (full disk, read-only
// file, no database at all). The in-memory view keeps the previous value.
class PreferencesError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
