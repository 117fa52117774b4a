// Release history.
#include "app/version_provenance.hpp"

namespace kiv::app {

// Oldest first: a new release goes at the end, because latest() takes the last entry. The list is
// built once, on the first call, and the returned reference stays valid afterwards.
const std::vector<ReleaseEntry> &versionProvenance()
{
    static const std::vector<ReleaseEntry> entries{
        {"2021/06/17", "13:25", 0, 0, 0, 0, "Dev", {}}, {"2021/06/21", "11:41", 0, 0, 1, 1, "Dev", {}},
        {"2021/06/21", "11:59", 0, 0, 2, 2, "Dev", {}}, {"2021/06/21", "13:36", 0, 0, 3, 3, "Dev", {}},
        {"2021/06/21", "14:09", 0, 0, 4, 4, "Dev", {}}, {"2021/06/22", "10:00", 0, 0, 5, 5, "Dev", {}},
        {"2022/11/28", "14:51", 0, 0, 6, 6, "Dev", {}}, {"2023/10/25", "14:33", 1, 0, 7, 7, "Dev", {}},
    };
    return entries;
}

const ReleaseEntry &latest()
{
    // back() needs at least one entry, so the list must never become empty.
    return versionProvenance().back();
}

std::string toolVersion()
{
    const auto &v = latest();
    return "Ver " + std::to_string(v.majorVersion) + "." + std::to_string(v.minorVersion) + "." +
           std::to_string(v.buildVersion) + "." + std::to_string(v.revVersion) + " " + v.addType;
}

} // namespace kiv::app
