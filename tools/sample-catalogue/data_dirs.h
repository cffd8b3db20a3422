#pragma once

// Where the sample server program finds its generated media and images:
// beside the program in the build tree, or under the prefix it is installed in.

#include <string>

namespace sample {

// The folder of the running program ("" when it cannot be read).
std::string programDir();

// The folder `name` ("media" or "images") for a program in `programDir`:
// `<programDir>/<name>` (the build tree), else
// `<programDir>/../../share/tavelo/sample-catalogue/<name>` (installed as
// <prefix>/lib/tavelo/tavelo-sample-server). "" when neither exists.
std::string locateDataDir(const std::string &programDir, const std::string &name);

} // namespace sample
