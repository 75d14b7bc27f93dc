/* The camera library's own calls beside the SDK's functions, for a host that has opened a
   camera through them: the names of the files of an open real camera, and its files read in
   pieces of the host's choosing (a clip of many gigabytes, beyond the SDK's 32-bit sizes, is
   never held whole) and deleted. */
#ifndef TQSDK_FILES_H
#define TQSDK_FILES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { TQFilesPictures = 0, TQFilesOthers = 1 };

/* area: the 36-byte area of the open session's camera record. which: TQFilesPictures names the
   camera's pictures in the order of their numbers, TQFilesOthers the files it keeps that are no
   pictures (videos and the like). Each name is followed by a newline. Answers the number of
   bytes the names take, written to names only when they fit size; or an SDK code: -1003 for a
   camera that keeps no files by name (the simulated card), -1013 for a session that is not
   open, -1000 for a bad argument. */
int32_t TQFileNames(const uint8_t* area, int32_t which, char* names, int32_t size);

/* The file at place `index` (from 0) of the names TQFileNames gives for `which`: its size in
   bytes, and its time in seconds since 1970 (UTC; 0 where the camera tells none). Answers 0,
   or an SDK code: -1000 for a bad argument or an index past the list, -1003 for a camera that
   keeps no files by name, -1013 for a session that is not open, -1002 for a camera or file
   gone. */
int32_t TQFileInfo(const uint8_t* area, int32_t which, int32_t index, uint64_t* size, int64_t* mtime);

/* Up to `size` bytes of that file from byte `offset` on, into `into`. Answers the number of
   bytes read (fewer than size only at the file's end, 0 past it) or an SDK code as above. */
int32_t TQFileRead(const uint8_t* area, int32_t which, int32_t index, uint64_t offset, uint8_t* into, int32_t size);

/* Deletes that file from the camera: the files after it in the list move up one place.
   Answers 0 or an SDK code as above. */
int32_t TQFileDelete(const uint8_t* area, int32_t which, int32_t index);

#ifdef __cplusplus
}
#endif

#endif
