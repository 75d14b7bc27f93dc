// A frame of a clip through libavcodec: seek to the key frame at or before about one second
// in, decode from there until a frame that is not black, and scale it with libswscale to the
// least size that covers the box asked, turned upright.
#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include "pictures/limits.h"
#include "pictures/orientation.h"
#include "pictures/readers.h"
#include "pictures/video_input.h"
#include "pictures/video_shape.h"

namespace pictures {
namespace {

constexpr std::chrono::milliseconds frame_allowed{20000};
constexpr std::uint64_t wanted_ms = 1000;
// How far past the key frame a frame that is not black is looked for.
constexpr int frames_looked_at = 60;
constexpr int damaged_packets_allowed = 100;

struct FreeCodec {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FreeFrame {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FreeScaler {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

// Black, or nearly: a fade-in's first frames, a lens cap.
bool black(const Picture& picture) {
  std::size_t bright = 0;
  for (std::size_t at = 0; at < picture.rgb.size(); at += 3)
    if (std::max({picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]}) > 40) ++bright;
  return bright * 50 < picture.rgb.size() / 3;
}

int orientation_of(int rotation) { return rotation == 90 ? 6 : rotation == 180 ? 3 : rotation == 270 ? 8 : 1; }

// The frame scaled to width x height in RGB, stored way up.
Picture scaled(const AVFrame& frame, std::uint32_t width, std::uint32_t height) {
  Picture picture;
  std::unique_ptr<SwsContext, FreeScaler> scaler(
      sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), int(width), int(height),
                     AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) return picture;
  // High-definition clips code their colours by BT.709; swscale's default is BT.601.
  const int space = frame.colorspace != AVCOL_SPC_UNSPECIFIED ? frame.colorspace
                    : frame.height >= 720                     ? SWS_CS_ITU709
                                                              : SWS_CS_DEFAULT;
  sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(space), frame.color_range == AVCOL_RANGE_JPEG,
                           sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(std::size_t(width) * height * 3);
  std::uint8_t* rows[4] = {picture.rgb.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {int(width * 3), 0, 0, 0};
  if (sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, rows, strides) != int(height))
    return {};
  return picture;
}

// The size a frame is scaled to: its shape as shown, the least that covers the box, never
// larger than the frame.
void scaled_size(const VideoShape& shape, std::uint32_t least_width, std::uint32_t least_height,
                 std::uint32_t& width, std::uint32_t& height) {
  // The box in the stored frame's way up.
  if (shape.rotation % 180) std::swap(least_width, least_height);
  const double shown_width = shape.rotation % 180 ? shape.shown_height : shape.shown_width;
  const double shown_height = shape.rotation % 180 ? shape.shown_width : shape.shown_height;
  double scale = 1;
  if (least_width || least_height)
    scale = std::min(1.0, std::max(least_width / shown_width, least_height / shown_height));
  width = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(shown_width * scale - 1e-9)));
  height = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(shown_height * scale - 1e-9)));
}

struct Reading {
  const VideoInput& input;
  AVCodecContext& codec;
  AVPacket& packet;
  AVFrame& frame;
  std::uint32_t width, height;
};

// From where the stream stands: the first frame that is not black among the next few, else
// the first frame; nothing, and why, when none decodes.
Decoded first_frame(Reading& reading) {
  AVFormatContext* format = reading.input.format();
  Decoded chosen;
  int looked = 0, damaged = 0;
  std::string why;
  bool ended = false;
  while (looked < frames_looked_at && !reading.input.past_deadline()) {
    int code = 0;
    if (!ended) {
      code = av_read_frame(format, &reading.packet);
      if (code < 0) {
        ended = true;
        if (code != AVERROR_EOF) why = "it is cut short or damaged (" + av_text(code) + ")";
        avcodec_send_packet(&reading.codec, nullptr);  // the frames the decoder still holds
      } else {
        if (reading.packet.stream_index == reading.input.stream() &&
            avcodec_send_packet(&reading.codec, &reading.packet) < 0 && ++damaged > damaged_packets_allowed)
          why = "its frames are damaged";
        av_packet_unref(&reading.packet);
        if (damaged > damaged_packets_allowed) break;
      }
    }
    bool found = false;
    while ((code = avcodec_receive_frame(&reading.codec, &reading.frame)) == 0) {
      ++looked;
      const bool whole = !reading.frame.decode_error_flags && !(reading.frame.flags & AV_FRAME_FLAG_CORRUPT);
      Picture picture = scaled(reading.frame, reading.width, reading.height);
      av_frame_unref(&reading.frame);
      if (picture.rgb.empty()) continue;
      const bool dark = black(picture);
      if (chosen.picture.rgb.empty() || !dark) {
        chosen.picture = std::move(picture);
        chosen.complete = whole;
        chosen.problem = whole ? "" : "its frame is damaged: shown as far as it could be decoded";
      }
      if (!dark) {
        found = true;
        break;
      }
    }
    if (found || (ended && code != AVERROR(EAGAIN))) break;
  }
  if (chosen.picture.rgb.empty()) {
    if (reading.input.past_deadline()) return failed("decoding it took too long");
    return failed(why.empty() ? "it holds no frame that could be decoded" : why);
  }
  return chosen;
}

}  // namespace

Decoded video_frame(const std::string& path, std::uint32_t least_width, std::uint32_t least_height, VideoRange range,
                    VideoFacts* facts) {
  const VideoInput input(path, range, frame_allowed);
  if (facts) *facts = opened_facts(input, path, range);
  if (!input.problem().empty()) return failed(input.problem());
  AVFormatContext* format = input.format();
  AVStream& stream = *format->streams[input.stream()];
  const VideoShape shape = video_shape(stream);
  if (std::string problem = too_large(shape.stored_width, shape.stored_height, 4); !problem.empty())
    return failed(problem);

  const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!decoder) return failed(std::string("its coding (") + avcodec_get_name(stream.codecpar->codec_id) + ") cannot be decoded");
  std::unique_ptr<AVCodecContext, FreeCodec> codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
    return failed("there was not enough memory to decode it");
  // One frame is wanted at once: threads within the frame, none waiting for frames ahead.
  codec->thread_type = FF_THREAD_SLICE;
  codec->thread_count = 0;
  codec->max_pixels = std::int64_t(largest_decoded_bytes / 4);
  // A frame scaled down to a half or less shows nothing of the deblocking filter.
  std::uint32_t width = 0, height = 0;
  scaled_size(shape, least_width, least_height, width, height);
  if (std::uint64_t(width) * 2 <= shape.stored_width) codec->skip_loop_filter = AVDISCARD_ALL;
  if (const int code = avcodec_open2(codec.get(), decoder, nullptr); code < 0)
    return failed("its decoder could not be started (" + av_text(code) + ")");

  std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FreeFrame> frame(av_frame_alloc());
  if (!packet || !frame) return failed("there was not enough memory to decode it");
  Reading reading{input, *codec, *packet, *frame, width, height};
  Decoded chosen;
  const std::int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
  if (input.duration_ms() >= 2 * wanted_ms &&
      av_seek_frame(format, input.stream(), start + av_rescale_q(std::int64_t(wanted_ms), AVRational{1, 1000}, stream.time_base),
                    AVSEEK_FLAG_BACKWARD) >= 0) {
    chosen = first_frame(reading);
    // A stream that seeks to frames other than key frames (a transport stream) may have
    // given none that decodes: then from its first byte, or its first frame.
    if (chosen.picture.rgb.empty() && !input.past_deadline() &&
        (av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) >= 0 ||
         av_seek_frame(format, input.stream(), start, AVSEEK_FLAG_BACKWARD) >= 0)) {
      avcodec_flush_buffers(codec.get());
      chosen = first_frame(reading);
    }
  } else {
    chosen = first_frame(reading);
  }
  if (chosen.picture.rgb.empty()) return chosen;
  chosen.picture = turned_upright(std::move(chosen.picture), orientation_of(shape.rotation));
  return chosen;
}

}  // namespace pictures
