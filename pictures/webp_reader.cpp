// WebP through libwebp: still pictures and the first frame of an animation, with the
// file's ICC profile and Exif orientation and date.
#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

#include "pictures/alpha.h"
#include "pictures/colour.h"
#include "pictures/exif.h"
#include "pictures/limits.h"
#include "pictures/orientation.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

struct DemuxDelete {
  void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
using Demuxer = std::unique_ptr<WebPDemuxer, DemuxDelete>;

Demuxer demux(const std::uint8_t* data, std::size_t size) {
  const WebPData whole{data, size};
  return Demuxer(WebPDemux(&whole));
}

// A chunk's bytes (ICCP, EXIF); empty when the file has none.
WebPData chunk(WebPDemuxer* demuxer, const char* fourcc) {
  WebPChunkIterator iterator;
  if (!demuxer || !WebPDemuxGetChunk(demuxer, fourcc, 1, &iterator)) return {nullptr, 0};
  const WebPData found = iterator.chunk;
  WebPDemuxReleaseChunkIterator(&iterator);
  return found;
}

ExifFacts exif(WebPDemuxer* demuxer) {
  WebPData block = chunk(demuxer, "EXIF");
  // Some writers keep the "Exif\0\0" of a JPEG segment in front of the TIFF header.
  if (block.size > 6 && std::equal(block.bytes, block.bytes + 6, "Exif\0\0")) {
    block.bytes += 6;
    block.size -= 6;
  }
  return block.size ? read_exif(block.bytes, block.size) : ExifFacts{};
}

}  // namespace

Facts webp_facts(const std::uint8_t* data, std::size_t size, std::uint64_t) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
    return failed_facts(Format::webp, "it is not a WebP picture that can be read");
  const Demuxer demuxer = demux(data, size);
  const ExifFacts found = exif(demuxer.get());
  Facts facts;
  facts.format = Format::webp;
  facts.orientation = found.orientation;
  facts.taken = found.taken;
  facts.width = std::uint32_t(swaps_sides(found.orientation) ? features.height : features.width);
  facts.height = std::uint32_t(swaps_sides(found.orientation) ? features.width : features.height);
  return facts;
}

Decoded webp_decode(const std::uint8_t* data, std::size_t size, std::uint32_t, std::uint32_t) {
  const Demuxer demuxer = demux(data, size);
  WebPData bitstream{data, size};
  // An animation shows its first frame.
  WebPIterator frame;
  const bool framed = demuxer && WebPDemuxGetFrame(demuxer.get(), 1, &frame);
  if (framed) {
    bitstream = frame.fragment;
    WebPDemuxReleaseIterator(&frame);
  }
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bitstream.bytes, bitstream.size, &features) != VP8_STATUS_OK)
    return failed("it is not a WebP picture that can be read");
  const int width = features.width, height = features.height;
  // The decoded points, and with alpha the decoder's plane of it besides.
  if (std::string problem = too_large(std::uint64_t(width), std::uint64_t(height), features.has_alpha ? 5 : 4);
      !problem.empty())
    return failed(problem);
  Picture stored;
  stored.width = std::uint32_t(width);
  stored.height = std::uint32_t(height);
  const std::size_t points = std::size_t(width) * std::size_t(height);
  // With an alpha channel the points are decoded with it into the picture's own memory, then
  // laid on white in place.
  const int channels = features.has_alpha ? 4 : 3;
  const auto decoder = features.has_alpha ? WebPDecodeRGBAInto : WebPDecodeRGBInto;
  stored.rgb.resize(points * std::size_t(channels));
  if (!decoder(bitstream.bytes, bitstream.size, stored.rgb.data(), stored.rgb.size(), width * channels))
    return failed("it is damaged or cut short");
  if (features.has_alpha) {
    lay_on_white(stored.rgb.data(), points, stored.rgb.data(), false);
    stored.rgb.resize(points * 3);
  }
  const WebPData icc = chunk(demuxer.get(), "ICCP");
  icc_to_srgb(stored, icc.bytes, icc.size);
  return whole(turned_upright(std::move(stored), exif(demuxer.get()).orientation));
}

}  // namespace pictures
