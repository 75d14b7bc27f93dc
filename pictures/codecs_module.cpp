// The table of the codec-backed readers that libfotivo_codecs.so exports.
#include "pictures/codecs.h"
#include "pictures/colour.h"

namespace {

// The readers go in the order that Codecs declares its members; HEIF and AVIF share one pair of
// functions and differ only in their format.
constexpr pictures::Codecs table = {
    {pictures::Format::heif, pictures::heif_facts, pictures::heif_decode},
    {pictures::Format::avif, pictures::heif_facts, pictures::heif_decode},
    {pictures::Format::webp, pictures::webp_facts, pictures::webp_decode},
    {pictures::Format::tiff, pictures::tiff_facts, pictures::tiff_decode},
    {pictures::Format::raw, pictures::raw_facts, pictures::raw_decode},
    pictures::icc_to_srgb,
    pictures::nclx_to_srgb,
};

}  // namespace

// Unmangled and exported, so that load_table finds it by the name that codecs_symbol holds.
extern "C" __attribute__((visibility("default"))) const pictures::Codecs* fotivo_codecs() { return &table; }
