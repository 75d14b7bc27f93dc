#include "pictures/colour.h"

#include <lcms2.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

namespace pictures {
namespace {

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

void quiet(cmsContext, cmsUInt32Number, const char*) {}

Profile srgb() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { cmsSetLogErrorHandler(quiet); });
  return Profile(cmsCreate_sRGBProfile());
}

// The last transform made, kept for the next picture of the same colour space: a camera's
// or a phone's pictures mostly share one, and making a transform costs more than applying
// it to a thumbnail.
struct Kept {
  std::string key;
  Transform transform;
};

void apply(Picture& picture, const std::string& key, Profile (*make)(const std::string&)) {
  thread_local Kept kept;
  if (kept.key != key || !kept.transform) {
    kept.transform.reset();
    kept.key = key;
    Profile source = make(key);
    if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData) return;
    Profile target = srgb();
    kept.transform.reset(cmsCreateTransform(source.get(), TYPE_RGB_8, target.get(), TYPE_RGB_8,
                                            INTENT_PERCEPTUAL, 0));
  }
  if (!kept.transform || picture.rgb.empty()) return;
  std::uint8_t* row = picture.rgb.data();
  const std::size_t stride = std::size_t(picture.width) * 3;
  for (std::uint32_t y = 0; y < picture.height; ++y, row += stride)
    cmsDoTransform(kept.transform.get(), row, row, picture.width);
}

// sRGB's colorants (adapted to D50, as profiles hold them) and its curve half way.
bool near(double a, double b, double within) { return std::fabs(a - b) <= within; }

bool is_srgb(void* profile) {
  static constexpr cmsTagSignature colorants[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                                  cmsSigBlueColorantTag};
  static constexpr cmsTagSignature curves[] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  static constexpr double expected[3][3] = {{0.4361, 0.2225, 0.0139}, {0.3851, 0.7169, 0.0971},
                                            {0.1431, 0.0606, 0.7141}};
  for (int c = 0; c < 3; ++c) {
    const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorants[c]));
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[c]));
    if (!xyz || !curve) return false;
    if (!near(xyz->X, expected[c][0], 0.003) || !near(xyz->Y, expected[c][1], 0.003) ||
        !near(xyz->Z, expected[c][2], 0.003) || !near(cmsEvalToneCurveFloat(curve, 0.5f), 0.2140, 0.004))
      return false;
  }
  return true;
}

Profile from_icc(const std::string& icc) {
  srgb();
  Profile profile(cmsOpenProfileFromMem(icc.data(), cmsUInt32Number(icc.size())));
  if (profile && is_srgb(profile.get())) return {};
  return profile;
}

// H.273's colour primaries: red, green, blue and white as CIE xy.
struct Primaries {
  int code;
  double rx, ry, gx, gy, bx, by, wx, wy;
};
constexpr Primaries primaries_table[] = {
    {1, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290},       // BT.709, sRGB
    {4, 0.67, 0.33, 0.21, 0.71, 0.14, 0.08, 0.310, 0.316},       // BT.470 M
    {5, 0.64, 0.33, 0.29, 0.60, 0.15, 0.06, 0.3127, 0.3290},     // BT.601 625 lines
    {6, 0.630, 0.340, 0.310, 0.595, 0.155, 0.070, 0.3127, 0.3290},  // BT.601 525 lines
    {7, 0.630, 0.340, 0.310, 0.595, 0.155, 0.070, 0.3127, 0.3290},  // SMPTE 240M
    {9, 0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290},   // BT.2020
    {11, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351},    // DCI-P3
    {12, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290},  // Display P3
};

// The key of an nclx description: its two codes.
Profile from_nclx(const std::string& key) {
  srgb();
  const int primaries = key[0] == 2 ? 1 : key[0], transfer = key[1];  // unspecified: as sRGB
  const Primaries* found = nullptr;
  for (const Primaries& p : primaries_table)
    if (p.code == primaries) found = &p;
  if (!found) return {};
  const cmsCIExyY white{found->wx, found->wy, 1.0};
  const cmsCIExyYTRIPLE rgb{{found->rx, found->ry, 1.0}, {found->gx, found->gy, 1.0}, {found->bx, found->by, 1.0}};
  // Linear, gamma 2.2 and 2.8; everything else as sRGB's curve, as phones write it.
  const cmsFloat64Number srgbcurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  const cmsFloat64Number gamma[1] = {transfer == 8 ? 1.0 : transfer == 4 ? 2.2 : 2.8};
  cmsToneCurve* curve = transfer == 8 || transfer == 4 || transfer == 5 ? cmsBuildParametricToneCurve(nullptr, 1, gamma)
                                                                         : cmsBuildParametricToneCurve(nullptr, 4, srgbcurve);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  Profile profile(cmsCreateRGBProfile(&white, &rgb, curves));
  cmsFreeToneCurve(curve);
  return profile;
}

}  // namespace

void icc_to_srgb(Picture& picture, const std::uint8_t* icc, std::size_t size) {
  if (icc == nullptr || size < 128) return;
  apply(picture, std::string(reinterpret_cast<const char*>(icc), size), from_icc);
}

void nclx_to_srgb(Picture& picture, int primaries, int transfer) {
  const bool srgbcurve = transfer != 8 && transfer != 4 && transfer != 5;
  if ((primaries == 1 || primaries == 2) && srgbcurve) return;
  apply(picture, std::string{char(primaries), char(transfer)}, from_nclx);
}

}  // namespace pictures
