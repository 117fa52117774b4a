// The name of the program's folder under the temporary folder; plain C++, so code without Qt can use it.
#pragma once

namespace kiv::platform {

// Name of the application folder under the temporary folder (log files, export work folders).
inline constexpr char MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME[] = "KIV-VELA_MV_Custom_Tool";

} // namespace kiv::platform
