/*
 * Builds index file records for RecordReader: fields joined by commas, text always quoted,
 * booleans as #TRUE# or #FALSE#, each record ended by \r\n, which resets the comma state.
 */
#include "library/record_writer.h"

#include <algorithm>

namespace fotivo {

void RecordWriter::separate() {
  if (!firstfield_) data_ += ',';
  firstfield_ = false;
}

RecordWriter& RecordWriter::text(std::string_view value) {
  separate();
  data_ += '"';
  const std::size_t start = data_.size();
  data_ += value;
  // The reader ends quoted text at the next quote, so quotes become apostrophes.
  std::replace(data_.begin() + std::ptrdiff_t(start), data_.end(), '"', '\'');
  data_ += '"';
  return *this;
}

RecordWriter& RecordWriter::boolean(bool value) {
  separate();
  data_ += value ? "#TRUE#" : "#FALSE#";
  return *this;
}

RecordWriter& RecordWriter::integer(std::int64_t value) {
  separate();
  data_ += std::to_string(value);
  return *this;
}

RecordWriter& RecordWriter::endrecord() {
  data_ += "\r\n";
  firstfield_ = true;
  return *this;
}

}  // namespace fotivo
