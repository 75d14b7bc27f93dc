// The open real cameras of this process, each under the number its session area holds.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/real_camera.h"

namespace tqsdk {

uint32_t keep_real(std::unique_ptr<RealCamera> camera);
RealCamera* find_real(uint32_t id);  // nothing for a number no open camera has
void drop_real(uint32_t id);

}  // namespace tqsdk
