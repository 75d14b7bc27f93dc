// The one change of each command that edits an index file, made on the file as it is on disk
// now (see index_update.h). libfile is the index of the library that holds the album.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "index_update.h"

namespace fotivo {

// Adds the album after the library's header and creates its directory, which must not exist
// yet. Refused when the library already lists an album of that name or holds as many entries
// as the tree can show; a failed write removes the directory again.
LibraryUpdate addalbum(const std::string& libfile, const libentry& album);
// Gives the album in dir a new name and comment.
LibraryUpdate editalbum(const std::string& libfile, const std::string& dir, const std::string& name,
                        const std::string& comment);

struct AlbumDeletion : LibraryUpdate {
  std::vector<std::string> kept;     // files of the directory that the album did not list
  std::vector<std::string> outside;  // files the album named outside its directory: not deleted
};
// Deletes the files that the album in dir lists, then its entry, then the directory when
// nothing else is in it. When a file cannot be deleted the album stays, listing the pictures
// whose files are still there; when the library index cannot be written the album stays, empty.
AlbumDeletion deletealbum(const std::string& libfile, const std::string& dir);

// Sets the comment of the picture whose picture file is imagefile.
AlbumUpdate editpicture(const std::string& libfile, const std::string& albumdir, const picentry& picture,
                        const std::string& comment);
// Deletes the picture's files (picture, thumbnail and for a native picture its JPEG copy) and
// then its record, unless its picture file is still there.
AlbumUpdate deletepicture(const std::string& libfile, const std::string& albumdir, const picentry& picture);

// The files of a picture: picture, thumbnail, its sidecar NAME.EXT.xmp and the companions
// beside it under its name with another extension: a JPEG copy (a native picture's, and a real
// camera's beside a picture of another kind) and a live picture's motion (MOV). A file that another of the
// album's pictures lists as its own is that picture's, no companion.
std::vector<std::string> picturefiles(const picentry& picture, std::span<const picentry> album = {});
// The motion of a live picture beside its still; "" for a picture without one.
std::string motionpath(const std::string& imagefile);

}  // namespace fotivo
