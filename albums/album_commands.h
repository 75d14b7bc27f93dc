// The "Albums" menu: add an album to the active library, edit the open album's comment,
// delete the open album.
#pragma once

#include "library/model.h"

namespace fotivo {

class Main;

void Addcat(Main& main);
void EditCat(Main& main);
void delcat(Main& main);

}  // namespace fotivo
