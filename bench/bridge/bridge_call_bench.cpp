// The bridge's own cost per call: the same status call made through the export and made
// straight to the SDK with records built once, in turn; the difference is the export's frame
// and conversions.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/support/timing.h"
#include "tests/bridge/fake_sdk.h"
#include "tqbridge.h"
#include "tqsdk32.h"

namespace {

using fotivo::bench::median;

constexpr int rounds = 21, calls = 10000;

template <typename Call>
double nanosecondsPerCall(Call call) {
  fakeSdk()->calls.clear();
  fakeSdk()->calls.reserve(calls);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) call();
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / calls;
}

}  // namespace

int main() {
  TQILCameraRec camera{};
  camera.driver.driverword = camera.driver.cameratype = camera.cameratype = camera.cameratype2 = 104;
  TQILStatusRec status{};
  TQILStatusC specific{};
  TQDriverRec driver{104, 104, 0, 0, 0};
  TQCameraRec sdkCamera{&driver, 0, 104, camera.area, 0, 104, 0};
  TQStatusRec sdkStatus{};
  TQStatusC sdkSpecific{};
  std::vector<double> throughBridge, straight;
  for (int round = 0; round < rounds; ++round) {
    throughBridge.push_back(nanosecondsPerCall([&] { TQILGetStatus(&camera, &status, &specific); }));
    straight.push_back(nanosecondsPerCall([&] { TQGetStatus(&sdkCamera, &sdkStatus, &sdkSpecific); }));
  }
  const double bridged = median(throughBridge), direct = median(straight);

  std::printf("status through the bridge: %.1f ns per call\n", bridged);
  std::printf("status straight to the SDK: %.1f ns per call\n", direct);
  std::printf("the bridge's own cost: %.1f ns per call (goal: under 1000); medians of %d rounds in turn\n",
              bridged - direct, rounds);
  std::printf("ratio through the bridge / straight to the SDK: %.2fx\n", bridged / direct);
  return 0;
}
