// One cell of the grid: a picture and the album that holds it. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

#include "library/model.h"

namespace fotivo {

struct GridItem {
  picentry picture;
  int album = 0;           // the liblist position of its album
  std::int64_t time = 0;   // its picture file's modification time, in seconds
};

// The open album's pictures in their order.
std::vector<GridItem> albumitems(const Model& model);
// Every picture of the albums of the library whose header is at hdr, newest first (by the
// picture file's time; a file that is missing counts as oldest). Problems tells the albums
// whose index could not be read; their pictures that could be read are there.
std::vector<GridItem> libraryitems(const Model& model, int hdr, Problems& problems);

}  // namespace fotivo
