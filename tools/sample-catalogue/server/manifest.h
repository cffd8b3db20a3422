#pragma once

#include <optional>
#include <string>

namespace sample {

// The desktop manifest this server publishes by default: release 1.2.0 (build 1, the
// app's own build, so no update is offered), an announcement and the ad configuration.
std::string defaultManifest(const std::string &origin);

// `manifest` with the top-level members of `patch` replaced (the members of "ads" and
// "announcement" one by one). None when either text is not a JSON object.
std::optional<std::string> patchedManifest(const std::string &manifest, const std::string &patch);

} // namespace sample
