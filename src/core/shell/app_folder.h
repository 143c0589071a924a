#pragma once
// The folder that holds the running program, recorded once at start.

#include <string>

namespace tarvo {

// The first call records the folder; later calls change nothing. Returns whether it was set.
bool setApplicationFolder(const std::string& folder);
const std::string& applicationFolder();

} // namespace tarvo
