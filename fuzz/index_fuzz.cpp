// The index readers (LIBIDX.IDX, PHOTOIDX.IDX, REMOTE.IDX) on any file: they end, stay in
// their lists' bounds, and give fields of bounded size without stray control characters.
#include <memory>

#include "fuzz/fuzz_dir.h"
#include "library/model.h"
#include "library/record_reader.h"

namespace {

bool clean(const std::string& text) { return fotivo::fuzz::cleanfield(text, fotivo::RecordReader::maxfield); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fotivo;
  static fuzz::FuzzDir dir;
  // A fresh Model for each input, so nothing read from one input is carried into the next.
  auto model = std::make_unique<Model>();
  model->homedir = dir.path();
  model->albumdir = dir.path();

  // The same bytes go to each of the three readers under that reader's file name; put empties the
  // directory before writing.
  dir.put(libidxname + 1, data, size);
  loadlib(*model, dir.path() + libidxname);
  // liblast is a last index, so -1 means an empty list, and it must stay below the capacity.
  fuzz::require(model->liblast >= -1 && model->liblast < libcapacity);
  for (int p = 0; p <= model->liblast; ++p) {
    const libentry& entry = model->liblist[p];
    fuzz::require(clean(entry.name) && clean(entry.comment) && clean(entry.dir));
  }

  dir.put(photoidxname + 1, data, size);
  picload(*model);
  // piccount is a count over slots 1 to piccount, so 0 is empty and piccapacity itself is allowed.
  fuzz::require(model->piccount >= 0 && model->piccount <= piccapacity);
  for (int p = 1; p <= model->piccount; ++p) {
    const picentry& picture = model->piclist[p];
    fuzz::require(clean(picture.name) && clean(picture.comment) && clean(picture.imagefile) &&
                  clean(picture.thumbfile));
  }

  dir.put(remoteidxname + 1, data, size);
  remoteload(*model);
  fuzz::require(model->rmtlast >= -1 && model->rmtlast < rmtcapacity);
  // The remote list holds plain strings, each checked like a field.
  for (int p = 0; p <= model->rmtlast; ++p) fuzz::require(clean(model->rmtlist[p]));
  return 0;
}
