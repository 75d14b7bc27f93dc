// Import Pictures > "From Folder...": every picture of a folder and its sub-folders (a card,
// a phone's DCIM) into the open album, new ones only unless the user says otherwise.
#pragma once

#include <QStringList>

namespace fotivo {

class Main;

void importfolder(Main& main);
// Several files chosen in Import from Disk's dialog, into the open album the batch way.
void importfiles(Main& main, const QStringList& files);

// Adds "From Folder..." to the Import Pictures menu, after "From Disk".
void installImportFolder(Main& main);

}  // namespace fotivo
