// The records of the library and album index files, field by field.
#pragma once

#include <string>

#include "model.h"
#include "record_reader.h"
#include "record_writer.h"

namespace fotivo {

void writelibentry(RecordWriter& out, const libentry& entry);
libentry readlibentry(RecordReader& in);
void writepicentry(RecordWriter& out, const picentry& picture);
picentry readpicentry(RecordReader& in);

// What a load tells when a file holds more than fits.
std::string liboverflow(int room);
std::string picoverflow();
std::string rmtoverflow();

}  // namespace fotivo
