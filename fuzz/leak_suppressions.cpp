// Memory that a library the picture readers call loses on its own when an input is malformed:
// the AV1 decoder's copy of the data that the HEIF library hands it, which the HEIF library
// never gives back when the decoder refuses it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdav1d.so\n"; }
