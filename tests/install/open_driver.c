/* Loads a camera bridge from the path given, with the library search path the system gives
   it, and opens and closes the camera driver through it: the bridge must find its camera
   library on its own. Exit status 0 when both calls answer 0. */
#include <dlfcn.h>
#include <stdio.h>

#include "tqbridge.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBTQBRIDGE\n", argv[0]);
    return 2;
  }
  void* bridge = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!bridge) {
    fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  typedef int16_t (*OpenDriver)(uintptr_t, TQILDriverRec*);
  typedef int16_t (*CloseDriver)(TQILDriverRec*);
  OpenDriver openDriver = (OpenDriver)dlsym(bridge, "TQILOpenDriver");
  CloseDriver closeDriver = (CloseDriver)dlsym(bridge, "TQILCloseDriver");
  if (!openDriver || !closeDriver) {
    fprintf(stderr, "%s lacks the driver functions\n", argv[1]);
    return 1;
  }
  const int16_t version = 256;
  TQILDriverRec driver = {104, 104, 0, 0, 0};
  const int opened = openDriver((uintptr_t)&version, &driver);
  const int closed = opened == 0 ? closeDriver(&driver) : 0;
  printf("open driver %d, close driver %d\n", opened, closed);
  dlclose(bridge);
  return opened == 0 && closed == 0 ? 0 : 1;
}
