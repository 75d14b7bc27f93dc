// Sanitizer defaults of every test program in a sanitized build.

// The camera libraries' drivers carry no frame pointers: only the slow unwinder reaches the
// library calls that the suppressions below name.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

// Memory that system libraries keep for the life of the process or lose on their own: the
// font configuration's cache, what the camera libraries allocate when they load their port
// drivers and look for USB devices, the little that the HEVC encoder loses of each encoder it
// opens for the tests' HEIC files, and the message the session bus library's reading thread
// still holds when a test under a display ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:gp_port_info_list_load\n"
         "leak:gp_abilities_list_load\n"
         "leak:gp_abilities_list_detect\n"
         "leak:libusb_get_device_list\n"
         "leak:x265_encoder_open\n"
         "leak:libdbus-1.so\n";
}
