// The picture menu's operations on the selected picture of the open album: its details,
// its comment, deleting it, and copying it into another album.
#pragma once

#include "library/model.h"

namespace fotivo {

class Main;

void displaypix(Main& main);
void ephotocmt(Main& main);
void delpix(Main& main);
void cpixtoalbum(Main& main);
// The copy of "Copy picture to another album" once its album is chosen: picture's files and
// record into the album at liblist position p, refused with the same messages.
void copypicture(Main& main, const picentry& picture, int p);

void installPictureOps(Main& main);

}  // namespace fotivo
