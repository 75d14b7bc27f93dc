/*
 * Writes and reads the library and album index records field by field, each reader taking the
 * fields in the order its writer puts them, and builds the overflow messages a load reports when a
 * file holds more records than fit.
 */
#include "library/entry_records.h"

namespace fotivo {

void writelibentry(RecordWriter& out, const libentry& entry) {
  out.boolean(entry.islib).text(entry.name).text(entry.comment).text(entry.dir).endrecord();
}

// Fields come back in the order writelibentry wrote them, so changing one side without the other
// shifts every field that follows.
libentry readlibentry(RecordReader& in) {
  libentry entry;
  entry.islib = in.readboolean();
  entry.name = in.readtext();
  entry.comment = in.readtext();
  entry.dir = in.readtext();
  return entry;
}

void writepicentry(RecordWriter& out, const picentry& picture) {
  out.text(picture.name).text(picture.comment).text(picture.imagefile).text(picture.thumbfile);
  out.endrecord();
}

picentry readpicentry(RecordReader& in) {
  picentry picture;
  picture.name = in.readtext();
  picture.comment = in.readtext();
  picture.imagefile = in.readtext();
  picture.thumbfile = in.readtext();
  return picture;
}

std::string liboverflow(int room) {
  return "holds more entries than fit in the album tree (" + std::to_string(room) + " libraries and albums in all)";
}

std::string picoverflow() {
  return "holds more pictures than an album can keep (" + std::to_string(piccapacity) + ")";
}

std::string rmtoverflow() {
  return "holds more libraries than the list of known libraries can keep (" + std::to_string(rmtcapacity) + ")";
}

}  // namespace fotivo
