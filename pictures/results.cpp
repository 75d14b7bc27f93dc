/*
 * Builds a reader's results: facts holding only a problem, an empty failed decoding, and a
 * complete one.
 */
#include "pictures/readers.h"

namespace pictures {

Facts failed_facts(Format format, std::string problem) {
  Facts facts;
  facts.format = format;
  facts.problem = std::move(problem);
  return facts;
}

Decoded failed(std::string problem) {
  Decoded decoded;
  decoded.problem = std::move(problem);
  return decoded;
}

Decoded whole(Picture picture) {
  // An empty picture is never marked complete; it becomes a failure instead.
  if (picture.rgb.empty()) return failed("it holds no picture that can be shown");
  Decoded decoded;
  decoded.picture = std::move(picture);
  decoded.complete = true;
  return decoded;
}

}  // namespace pictures
