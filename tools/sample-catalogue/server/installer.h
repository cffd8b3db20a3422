#pragma once

#include <string>

namespace sample {

// The harmless installer the manifest offers: a shell script that prints one line.
const std::string &sampleInstaller();
// Its SHA-256 in lower-case hex, published in the manifest so the client can check the download.
std::string sampleInstallerSha256();

} // namespace sample
