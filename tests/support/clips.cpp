/*
 * Makes test media by running ffmpeg and exiftool through the shell. The makers produce clips of
 * several container and codec kinds from a test pattern and a tone, and a still picture with a
 * short movie tied to it by a shared identifier. Each maker returns true only when every command
 * it ran exited with 0. A file's SHA-256 comes from the library's fingerprint.
 */
#include "tests/support/clips.h"

#include <cstdio>
#include <cstdlib>

#include "library/fingerprints.h"

namespace fotivo::test {

// Each kind gives a name, a file extension and the codec options that go into the ffmpeg command.
// The 3gp kind sets 176×144 because H.263 encodes only a few fixed frame sizes, and 160×120 is not
// one of them.
const ClipKind clipkinds[9] = {
    {"Mp4H264Aac", "mp4", "-c:v libx264 -pix_fmt yuv420p -c:a aac"},
    {"Mp4HevcAac", "mp4", "-c:v libx265 -pix_fmt yuv420p -tag:v hvc1 -c:a aac -x265-params log-level=error"},
    {"MovH264Pcm", "mov", "-c:v libx264 -pix_fmt yuv420p -c:a pcm_s16le"},
    {"MovHevcAac", "mov", "-c:v libx265 -pix_fmt yuv420p -tag:v hvc1 -c:a aac -x265-params log-level=error"},
    {"MtsH264", "mts", "-c:v libx264 -pix_fmt yuv420p -c:a ac3 -f mpegts -mpegts_m2ts_mode 0"},
    {"AviMjpeg", "avi", "-c:v mjpeg -q:v 5 -c:a pcm_s16le"},
    {"ThreeGpH263", "3gp", "-s 176x144 -c:v h263 -c:a aac -ar 8000 -ac 1 -b:a 12k"},
    {"MkvH264", "mkv", "-c:v libx264 -pix_fmt yuv420p -c:a aac"},
    {"WebmVp9", "webm", "-c:v libvpx-vp9 -deadline realtime -c:a libopus"},
};

bool makeclip(const std::string& path, const ClipKind& kind, double seconds, const std::string& extra) {
  // A 160×120, 25-frame test pattern and a 440 Hz tone, both cut to the given seconds by -t. The
  // kind's options and then extra come just before the output path, and -y overwrites an existing
  // file.
  const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
                              "sine=frequency=440:sample_rate=48000 -t " +
                              std::to_string(seconds) + " " + kind.codecs + " " + extra + " '" + path + "'";
  return std::system(command.c_str()) == 0;
}

bool makelivepair(const std::string& stem, const std::string& identifier) {
  const std::string still = stem + ".JPG", note = stem + ".note";
  // The phone's maker note with an empty directory, which exiftool then fills.
  const char header[] = {'A', 'p', 'p', 'l', 'e', ' ', 'i', 'O', 'S', 0, 0, 1, 'M', 'M', 0, 1,
                         0, 0x11, 0, 2, 0, 0, 0, 4, 'n', 'o', 'n', 0, 0, 0, 0, 0};
  if (FILE* out = std::fopen(note.c_str(), "wb")) {
    std::fwrite(header, 1, sizeof header, out);
    std::fclose(out);
  }
  // The commands run in this order: make the still, write the note into it, set its group
  // identifier, then make the movie carrying the same identifier. use_metadata_tags makes ffmpeg
  // write the custom key into the MOV.
  const std::string commands[] = {
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120 -frames:v 1 '" + still + "'",
      "exiftool -q -m -overwrite_original '-MakerNoteApple<=" + note + "' '" + still + "'",
      "exiftool -q -overwrite_original -MediaGroupUUID=" + identifier + " '" + still + "'",
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25 -t 1.5 -c:v libx264 -pix_fmt yuv420p "
      "-metadata com.apple.quicktime.content.identifier=" + identifier + " -movflags use_metadata_tags '" + stem +
          ".MOV'"};
  bool made = true;
  // && stops at the first failing command, so the later ones are not run.
  for (const std::string& command : commands) made = made && std::system(command.c_str()) == 0;
  // The note is removed whether or not the commands succeeded.
  std::remove(note.c_str());
  return made;
}

std::string filesha256(const std::string& path) {
  const std::optional<Fingerprint> print = fingerprintfile(path);
  // An empty string when fingerprintfile gives no value.
  return print ? print->sha256 : std::string();
}

}  // namespace fotivo::test
