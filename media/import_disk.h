// "From Disk": one picture file from anywhere on disk copied into the open album, named and
// commented in the album dialog, with a thumbnail bitmap beside it.
#pragma once

namespace fotivo {

class Main;

void importpix(Main& main);

void installImportDisk(Main& main);

}  // namespace fotivo
