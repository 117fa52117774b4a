// The editor's release history and the version string built from its latest entry.
#pragma once

#include <string>
#include <vector>

namespace kiv::app {

struct ReleaseEntry {
    std::string date; // YYYY/MM/DD
    std::string time; // HH:MM
    int major_version;
    int minor_version;
    int bild_version;
    int rev_version;
    std::string add_type;
    std::vector<std::string> memo;
};

const std::vector<ReleaseEntry> &version_provenance();
const ReleaseEntry &latest();
// "Ver 1.0.7.7 Dev"
std::string MV_CUSTOM_LAYOUT_TOOL_VERSION();

} // namespace kiv::app
