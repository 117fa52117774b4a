// The editor's release history and the version string built from its latest entry.
#pragma once

#include <string>
#include <vector>

namespace kiv::app {

struct ReleaseEntry {
    std::string date; // YYYY/MM/DD
    std::string time; // HH:MM
    int majorVersion;
    int minorVersion;
    int buildVersion;
    int revVersion;
    std::string addType;
    std::vector<std::string> memo;
};

const std::vector<ReleaseEntry> &versionProvenance();
const ReleaseEntry &latest();
// "Ver 1.0.7.7 Dev"
std::string toolVersion();

} // namespace kiv::app
