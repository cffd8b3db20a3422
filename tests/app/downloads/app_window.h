#pragma once

// The window fixture moved to tests/app/app_window.h; this path stays for the
// tests that still include it.
#include "../app_window.h"
