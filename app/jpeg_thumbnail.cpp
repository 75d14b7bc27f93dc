#include "app/jpeg_thumbnail.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace fotivo {
namespace {

// The file's bytes, mapped for reading.
class MappedFile {
 public:
  explicit MappedFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
      void* data = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (data != MAP_FAILED) {
        data_ = static_cast<const unsigned char*>(data);
        size_ = std::size_t(status.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

struct ErrorManager {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void escape(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }
void quiet(j_common_ptr, int) {}

// The orientation that an Exif block gives (1 is upright), from its TIFF header and first IFD;
// 1 when there is none.
int exiforientation(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    const unsigned char* p = marker->data;
    const std::size_t n = marker->data_length;
    if (marker->marker != JPEG_APP0 + 1 || n < 14 || std::memcmp(p, "Exif\0\0", 6) != 0) continue;
    const unsigned char* tiff = p + 6;
    const std::size_t size = n - 6;
    const bool little = tiff[0] == 'I';
    const auto read = [&](std::size_t at, int bytes) -> unsigned {
      unsigned value = 0;
      for (int i = 0; i < bytes; ++i) value |= unsigned(tiff[at + std::size_t(little ? i : bytes - 1 - i)]) << (8 * i);
      return value;
    };
    const std::size_t ifd = read(4, 4);
    if (ifd + 2 > size) return 0;
    const unsigned entries = read(ifd, 2);
    for (unsigned e = 0; e < entries && ifd + 2 + 12 * (e + 1) <= size; ++e) {
      const std::size_t entry = ifd + 2 + 12 * e;
      if (read(entry, 2) == 0x0112) return int(read(entry + 8, 2));
    }
    return 1;
  }
  return 1;
}

// A decompressor over the mapped file with its header and Exif block read, or false when the
// file is no JPEG that needs no turning.
bool readheader(jpeg_decompress_struct& info, const MappedFile& file) {
  if (file.size() < 3 || file.data()[0] != 0xFF || file.data()[1] != 0xD8) return false;
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && exiforientation(info) == 1;
}

// One decompressor with an error handler that returns to the caller instead of ending the
// program.
struct Decompressor {
  ErrorManager errors{};
  jpeg_decompress_struct info{};
  Decompressor() {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = escape;
    errors.manager.emit_message = quiet;
    jpeg_create_decompress(&info);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // Runs step, which holds nothing that needs destroying, on the decompressor; false when
  // libjpeg gave up on the file.
  template <typename Step>
  bool guarded(Step step) {
    if (setjmp(errors.escape) != 0) return false;
    return step();
  }
};

}  // namespace

std::optional<QSize> uprightjpegsize(const QString& path) {
  const MappedFile file(path);
  Decompressor jpeg;
  if (!jpeg.guarded([&] { return readheader(jpeg.info, file); })) return std::nullopt;
  return QSize(int(jpeg.info.image_width), int(jpeg.info.image_height));
}

QImage uprightjpegthumbnail(const QString& path, QSize fitted) {
  if (fitted.isEmpty()) return {};
  const MappedFile file(path);
  Decompressor jpeg;
  jpeg_decompress_struct& info = jpeg.info;
  const bool started = jpeg.guarded([&] {
    if (!readheader(info, file) || info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
      return false;
    // The largest reduction (1/8 at most) that still gives at least the fitted size.
    unsigned denominator = 8;
    while (denominator > 1 && (info.image_width / denominator < unsigned(fitted.width()) ||
                               info.image_height / denominator < unsigned(fitted.height())))
      denominator /= 2;
    info.scale_num = 1;
    info.scale_denom = denominator;
    // At an eighth each block gives one dot and the rendition is scaled down further: plain
    // colour upsampling and the fast DCT make no visible difference there. Larger renditions
    // keep the careful settings.
    const bool eighth = denominator == 8;
    info.do_fancy_upsampling = eighth ? FALSE : TRUE;
    info.do_block_smoothing = FALSE;
    info.dct_method = eighth ? JDCT_IFAST : JDCT_ISLOW;
    // Qt's 32-bit RGB in its byte order, so that the decoder writes the pixels in place.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    return bool(jpeg_start_decompress(&info));
  });
  if (!started) return {};
  QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  const bool decoded = jpeg.guarded([&] {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = image.scanLine(int(info.output_scanline));
      jpeg_read_scanlines(&info, &row, 1);
    }
    return bool(jpeg_finish_decompress(&info));
  });
  if (!decoded) return {};
  return image.size() == fitted ? image : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace fotivo
