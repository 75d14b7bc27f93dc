// Memory that libraries the readers call lose on their own when an input is malformed: the AV1
// decoder's copy of the data that the HEIF library hands it, which the HEIF library never gives
// back when the decoder refuses it; and what Exiv2's XMP toolkit keeps of a packet it refuses.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdav1d.so\nleak:libexiv2.so\n"; }
