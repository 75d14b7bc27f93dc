// PICEDIT.INI on any file: the reader ends and gives a path without stray control
// characters, and names the file in whatever it tells.
#include "fuzz/fuzz_dir.h"
#include "library/editor_settings.h"
#include "library/record_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fotivo;
  static fuzz::FuzzDir dir;
  dir.put(piceditininame + 1, data, size);
  const EditorSettingsFile file = loadeditorsettings(dir.path());
  fuzz::require(file.exists);
  fuzz::require(fuzz::cleanfield(file.editorpath, RecordReader::maxfield));
  for (const FileProblem& problem : file.problems) fuzz::require(problem.path == dir.path() + piceditininame);
  return 0;
}
