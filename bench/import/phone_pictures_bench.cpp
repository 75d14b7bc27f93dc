// Phones' and cameras' pictures through the program, each beside its floor, in turn:
// - the file work of an import from disk of a 12-megapixel HEIC with a thumbnail item, against
//   heif-convert of the same file to JPEG as a process, and against libheif's decode of the
//   thumbnail item in this process plus a plain copy of the file (goal: at most 1.1x);
// - the file work of an import of a camera's RAW with an embedded preview, against LibRaw's
//   extraction of the preview: simple_dcraw -e as a process, and LibRaw in this process with the
//   preview written out, alone and with a plain copy of the file (goal: at most 1.2x). Neither
//   floor makes its files durable, which the import must (its copy of the RAW and its thumbnail
//   are flushed to the disk before the index lists them); so each is also run with its preview
//   and a copy of the RAW flushed to the disk, as the import's files are;
// - the viewer's load of the HEIC (the whole picture decoded and drawn at zoom 1) against
//   libheif's full decode of it in this process (goal: at most 1.2x).
// Usage: phone_pictures_bench RUNS <HEIC> <RAW> <album directory>
#include <fcntl.h>
#include <libheif/heif.h>
#include <libraw/libraw.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/heap_settings.h"
#include "app/image_box.h"
#include "app/modal_seam.h"
#include "bench/import/import_work.h"
#include "bench/support/timing.h"
#include "import/album_names.h"
#include "library/paths.h"
#include "media/viewpix.h"

namespace {

using namespace fotivo::bench;
namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s failed\n", what);
  std::exit(1);
}

// libheif's decode of the file's first thumbnail item, or of its primary image, to RGB.
void decodeHeif(const std::string& path, bool thumbnail) {
  heif_context* context = heif_context_alloc();
  heif_image_handle* primary = nullptr;
  if (heif_context_read_from_file(context, path.c_str(), nullptr).code ||
      heif_context_get_primary_image_handle(context, &primary).code)
    fail("libheif's read");
  heif_image_handle* chosen = primary;
  heif_item_id id = 0;
  if (thumbnail && (heif_image_handle_get_list_of_thumbnail_IDs(primary, &id, 1) != 1 ||
                    heif_image_handle_get_thumbnail(primary, id, &chosen).code))
    fail("libheif's thumbnail");
  heif_image* image = nullptr;
  if (heif_decode_image(chosen, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code)
    fail("libheif's decode");
  heif_image_release(image);
  if (chosen != primary) heif_image_handle_release(chosen);
  heif_image_handle_release(primary);
  heif_context_free(context);
}

// LibRaw's extraction of the embedded preview, written to a file.
void extractPreview(const std::string& path, const std::string& out) {
  const auto raw = std::make_unique<LibRaw>();
  if (raw->open_file(path.c_str()) != LIBRAW_SUCCESS || raw->unpack_thumb() != LIBRAW_SUCCESS ||
      raw->dcraw_thumb_writer(out.c_str()) != LIBRAW_SUCCESS)
    fail("LibRaw's preview extraction");
}

// Flushes a file, or with O_DIRECTORY a directory's names, to the disk.
void flush(const std::string& path, int flags = 0) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0 || ::fsync(fd) != 0) fail("a flush to the disk");
  ::close(fd);
}

Times sum(const Times& a, const Times& b) { return {a.wall + b.wall, a.cpu + b.cpu}; }

void removeImport(const std::string& dir, const std::string& source) {
  const std::string t = fotivo::filepart(source);
  fs::remove(dir + "/" + t);
  fs::remove(fotivo::importthumbname(dir, t));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s RUNS <HEIC> <RAW> <album directory>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  const int runs = std::atoi(argv[1]);
  const std::string heic = argv[2], raw = argv[3], dir = argv[4];
  const std::string scratch = dir + "/../scratch";
  fs::create_directories(scratch);

  const auto import = [&dir](const std::string& source) {
    return [&dir, source] {
      removeImport(dir, source);
      if (!importFileWork(source, dir)) fail("the import");
    };
  };
  const auto copyPlain = [&scratch](const std::string& source) {
    fs::copy_file(source, scratch + "/copy", fs::copy_options::overwrite_existing);
  };
  // A plain copy of the RAW, then it and the preview beside it flushed, as the import's files are.
  const auto copyDurable = [&](const std::string& preview) {
    copyPlain(raw);
    flush(preview);
    flush(scratch + "/copy");
    flush(scratch, O_DIRECTORY);
  };
  // Where simple_dcraw -e writes the preview: beside the RAW, its name with ".thumb.jpg" added.
  const std::string processPreview = raw + ".thumb.jpg";
  fotivo::QtModalSeam seam;
  fotivo::Viewpix viewer(seam, nullptr);  // made once and kept, as the program does
  viewer.resize(800, 600);
  const auto view = [&] {
    if (!viewer.Load(QString::fromStdString(heic))) fail("the viewer's load");
    if (viewer.Gvbox1()->viewport()->grab().isNull()) fail("the viewer's drawing");  // decoded whole and drawn
  };

  const std::vector<std::string> heifConvert = words("heif-convert -q 90 " + heic + " " + scratch + "/convert.jpg");
  const std::vector<std::string> simpleDcraw = words("simple_dcraw -e " + raw);
  Comparison heicProcess("HEIC import from disk", "heif-convert to JPEG, a process");
  Comparison heicThumbnail("HEIC import from disk", "libheif thumbnail decode + plain copy");
  Comparison rawProcess("RAW import from disk", "simple_dcraw -e, a process");
  Comparison rawInProcess("RAW import from disk", "LibRaw preview extraction in process");
  Comparison rawCopy("RAW import from disk", "LibRaw preview extraction + plain copy");
  Comparison rawProcessDurable("RAW import from disk", "simple_dcraw -e, a process, + copy, all flushed");
  Comparison rawCopyDurable("RAW import from disk", "LibRaw preview extraction + copy, all flushed");
  Comparison viewing("viewer load of the HEIC", "libheif full decode");
  // One warm-up of each, then the runs in turn.
  for (int r = -1; r < runs; ++r) {
    Times floor;
    const Times heicWork = runStep(import(heic));
    if (!runProcess(heifConvert, 120, floor)) return 1;
    const Times thumbnailFloor = runStep([&] {
      decodeHeif(heic, true);
      copyPlain(heic);
    });
    const Times rawWork = runStep(import(raw));
    Times rawFloor;
    if (!runProcess(simpleDcraw, 60, rawFloor)) return 1;
    const Times rawInFloor = runStep([&] { extractPreview(raw, scratch + "/preview.jpg"); });
    const Times rawCopyFloor = runStep([&] {
      extractPreview(raw, scratch + "/preview.jpg");
      copyPlain(raw);
    });
    Times rawFlushedFloor;
    if (!runProcess(simpleDcraw, 60, rawFlushedFloor)) return 1;
    rawFlushedFloor = sum(rawFlushedFloor, runStep([&] { copyDurable(processPreview); }));
    const Times rawCopyDurableFloor = runStep([&] {
      extractPreview(raw, scratch + "/preview.jpg");
      copyDurable(scratch + "/preview.jpg");
    });
    const Times viewWork = runStep(view);
    const Times viewFloor = runStep([&] { decodeHeif(heic, false); });
    if (r < 0) continue;
    heicProcess.add(0, heicWork);
    heicProcess.add(1, floor);
    heicThumbnail.add(0, heicWork);
    heicThumbnail.add(1, thumbnailFloor);
    rawProcess.add(0, rawWork);
    rawProcess.add(1, rawFloor);
    rawInProcess.add(0, rawWork);
    rawInProcess.add(1, rawInFloor);
    rawCopy.add(0, rawWork);
    rawCopy.add(1, rawCopyFloor);
    rawProcessDurable.add(0, rawWork);
    rawProcessDurable.add(1, rawFlushedFloor);
    rawCopyDurable.add(0, rawWork);
    rawCopyDurable.add(1, rawCopyDurableFloor);
    viewing.add(0, viewWork);
    viewing.add(1, viewFloor);
  }
  for (const Comparison* comparison : {&heicProcess, &heicThumbnail, &rawProcess, &rawInProcess, &rawCopy, &rawProcessDurable,
                                        &rawCopyDurable, &viewing})
    comparison->print();
  return 0;
}
