// A native window handle as the program passes it around; kNoWindow stands for no owner.
#pragma once

#include <cstdint>

namespace platform {

using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

}  // namespace platform
