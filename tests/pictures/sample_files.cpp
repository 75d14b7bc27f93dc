// Writes the sample files that no tool makes: a Display P3 ICC profile, and a DNG and a JPEG
// (with an Exif block and its date) holding the test pattern turned, with the orientation
// that turns it back; or a camera's DNG around a JPEG preview.
// Usage: sample_files DIRECTORY | --camera-dng OUT PREVIEW.JPG WIDTH HEIGHT [ORIENTATION]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <lcms2.h>
#include <tiffio.h>

namespace {

// The test pattern, 64 x 48 upright: red, green, blue and white quadrants clockwise from the
// top left corner (blue below red).
void pattern(int x, int y, int width, int height, std::uint16_t rgb[3]) {
  const bool left = x < width / 2, top = y < height / 2;
  const bool red = top && left, green = top && !left, blue = !top && left, white = !top && !left;
  rgb[0] = red || white ? 65535 : 0;
  rgb[1] = green || white ? 65535 : 0;
  rgb[2] = blue || white ? 65535 : 0;
}

bool write_profile(const std::string& path) {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
  const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  const bool saved = profile && cmsSaveProfileToFile(profile, path.c_str());
  cmsCloseProfile(profile);
  cmsFreeToneCurve(curve);
  return saved;
}

// Rows of the pattern as a camera lying on its side stores them (orientation 6), 8 or 16 bits.
template <typename Sample>
std::vector<Sample> stored_rows(int shownwidth, int shownheight) {
  const int width = shownheight, height = shownwidth;
  std::vector<Sample> rows(std::size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint16_t rgb[3];
      pattern(height - 1 - y, x, shownwidth, shownheight, rgb);
      for (int c = 0; c < 3; ++c)
        rows[(std::size_t(y) * width + x) * 3 + c] = Sample(sizeof(Sample) == 1 ? rgb[c] >> 8 : rgb[c]);
    }
  return rows;
}

template <typename Sample>
void write_rows(TIFF* tiff, std::vector<Sample>& rows, int width, int height) {
  for (int y = 0; y < height; ++y) TIFFWriteScanline(tiff, rows.data() + std::size_t(y) * width * 3, y, 0);
}

void image_fields(TIFF* tiff, int width, int height, int bits, int photometric) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
}

// A linear DNG: a 32 x 24 preview in the first directory, the 64 x 48 raw data in a sub-directory.
bool write_dng(const std::string& path) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  static const std::uint8_t version[4] = {1, 4, 0, 0}, backward[4] = {1, 1, 0, 0};
  // sRGB's XYZ to linear RGB: the camera sees as sRGB does.
  static const float matrix[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f};
  static const float neutral[3] = {1, 1, 1};
  toff_t sub = 0;
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
  image_fields(tiff, 24, 32, 8, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_RIGHTTOP);
  TIFFSetField(tiff, TIFFTAG_MAKE, "Fotivo");
  TIFFSetField(tiff, TIFFTAG_MODEL, "Test camera");
  TIFFSetField(tiff, TIFFTAG_DATETIME, "2024:05:01 13:45:10");
  TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
  TIFFSetField(tiff, TIFFTAG_DNGBACKWARDVERSION, backward);
  TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Fotivo Test camera");
  TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
  TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, 21);
  TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
  TIFFSetField(tiff, TIFFTAG_SUBIFD, 1, &sub);
  std::vector<std::uint8_t> preview = stored_rows<std::uint8_t>(32, 24);
  write_rows(tiff, preview, 24, 32);
  TIFFWriteDirectory(tiff);
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
  image_fields(tiff, 48, 64, 16, 34892);  // linear raw
  std::vector<std::uint16_t> raw = stored_rows<std::uint16_t>(64, 48);
  write_rows(tiff, raw, 48, 64);
  TIFFWriteDirectory(tiff);
  TIFFClose(tiff);
  return true;
}

// A little-endian Exif block: orientation 6 and DateTimeOriginal in its Exif directory.
std::vector<std::uint8_t> exif_block() {
  std::vector<std::uint8_t> b = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto put = [&b](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(value >> (8 * i)));
  };
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    put(tag, 2), put(type, 2), put(count, 4), put(value, 4);
  };
  put(2, 2);                     // IFD0 at 8: two entries
  entry(0x0112, 3, 1, 6);        // orientation
  entry(0x8769, 4, 1, 38);       // Exif directory
  put(0, 4);
  put(1, 2);                     // the Exif directory at 38
  entry(0x9003, 2, 20, 56);      // DateTimeOriginal
  put(0, 4);
  const char date[20] = "2024:05:01 13:45:10";  // at 56
  b.insert(b.end(), date, date + 20);
  return b;
}

bool write_turned_jpeg(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = 48;
  info.image_height = 64;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::vector<std::uint8_t> exif = exif_block();
  jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
  std::vector<std::uint8_t> rows = stored_rows<std::uint8_t>(64, 48);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = rows.data() + std::size_t(info.next_scanline) * 48 * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    std::uint8_t block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(file);
  }
  return bytes;
}

// A camera's DNG of width x height points as the sensor stores them, shown by the orientation:
// a JPEG preview in the first directory, stored as the sensor is, as cameras embed one, and
// the sensor's 16-bit colour filter array in a sub-directory.
bool write_camera_dng(const std::string& path, const std::string& previewpath, int width, int height,
                      int orientation) {
  const std::vector<std::uint8_t> preview = read_bytes(previewpath);
  if (preview.size() < 4) return false;
  // The preview's size, from its frame header.
  int pw = 0, ph = 0;
  for (std::size_t at = 2; at + 9 < preview.size();) {
    const int marker = preview[at + 1], length = preview[at + 2] << 8 | preview[at + 3];
    if (marker >= 0xC0 && marker <= 0xC2) {
      ph = preview[at + 5] << 8 | preview[at + 6];
      pw = preview[at + 7] << 8 | preview[at + 8];
      break;
    }
    at += 2 + std::size_t(length);
  }
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff || pw == 0) return false;
  static const std::uint8_t version[4] = {1, 4, 0, 0};
  static const std::uint16_t repeat[2] = {2, 2};
  static const std::uint8_t pattern[4] = {0, 1, 1, 2};
  static const float matrix[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f};
  toff_t sub = 0;
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, pw);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, ph);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_OJPEG);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, ph);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  TIFFSetField(tiff, TIFFTAG_MAKE, "Fotivo");
  TIFFSetField(tiff, TIFFTAG_MODEL, "Test camera");
  TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
  TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Fotivo Test camera");
  TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
  TIFFSetField(tiff, TIFFTAG_SUBIFD, 1, &sub);
  TIFFWriteRawStrip(tiff, 0, const_cast<std::uint8_t*>(preview.data()), tmsize_t(preview.size()));
  TIFFWriteDirectory(tiff);
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, 32803);  // colour filter array
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
  TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, repeat);
  TIFFSetField(tiff, TIFFTAG_CFAPATTERN, 4, pattern);
  std::vector<std::uint16_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) row[std::size_t(x)] = std::uint16_t((x * 7 + y * 13 + (x * y) % 251) & 0xFFFF);
    TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0);
  }
  TIFFWriteDirectory(tiff);
  TIFFClose(tiff);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A camera's RAW: sample_files --camera-dng OUT PREVIEW.JPG WIDTH HEIGHT [ORIENTATION]
  if ((argc == 6 || argc == 7) && std::string(argv[1]) == "--camera-dng")
    return write_camera_dng(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argc == 7 ? std::atoi(argv[6]) : 1)
               ? 0
               : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_files DIRECTORY | --camera-dng OUT PREVIEW.JPG WIDTH HEIGHT [ORIENTATION]\n");
    return 2;
  }
  const std::string dir = argv[1];
  return write_profile(dir + "/p3.icc") && write_dng(dir + "/sample.dng") && write_turned_jpeg(dir + "/rot6.jpg") ? 0
                                                                                                         : 1;
}
