/* The camera library's own call beside the SDK's functions, for a host that has opened a
   camera through them: the names of the files of an open real camera. */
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

#ifdef __cplusplus
}
#endif

#endif
