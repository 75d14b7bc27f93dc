/*
 * Checks the naming of camera error codes and the loading of the bridge library. camerrname maps
 * each known code to its name and sends every other code, including gaps between known codes and
 * positive values, to one fallback text, while cameramessage puts an operation's label before the
 * name. BridgeBinding must throw a BridgeError when the library is missing, naming its path, or
 * when the export is absent. bridgepath prefers the bridge beside the program, then the one under
 * lib/fotivo, and names the one beside the program when neither exists.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "camera/bridge_binding.h"
#include "camera/camerrname.h"

namespace fotivo {
namespace {

TEST(Camerrname, NamesEveryKnownCodeAndNoOther) {
  const std::pair<int16_t, const char*> cases[] = {
      {0, "TQ_NoErr"},
      {-1000, "TQ_BadArgError"},
      {-1002, "TQ_CameraNotConnected"},
      {-1003, "TQ_CameraFunctionNotSupported"},
      {-1004, "TQ_CancelCallback"},
      {-1022, "TQ_MemoryFullError"},
      {-1025, "TQ_SpecificSDKError"},
      {-1007, "Unknown Error Code."},
      {-1008, "Unknown Error Code."},
      {-1012, "Unknown Error Code."},
      {-1014, "Unknown Error Code."},
      {-1015, "Unknown Error Code."},
      {-1026, "Unknown Error Code."},
      {1, "Unknown Error Code."},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(camerrname(code), name) << code;
  EXPECT_EQ(cameramessage(openCameraWord, -1002), "Open camera TQ_CameraNotConnected");
}

TEST(BridgeBinding, AMissingLibraryOrExportIsNamed) {
  BridgeBinding missing("/nonexistent/libtqbridge.so");
  try {
    missing.bind<decltype(&TQILOpenCamera)>("_TQILOpenCamera@4");
    FAIL() << "bound from a missing library";
  } catch (const BridgeError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/libtqbridge.so"), std::string::npos);
  }
  // libc loads but exports none of these names, so each binding fails.
  BridgeBinding libc("libc.so.6");
  EXPECT_THROW(libc.bind<decltype(&TQILOpenCamera)>("_TQILOpenCamera@4"), BridgeError);
  EXPECT_THROW(libc.bind<decltype(&TQILOpenCamera)>("_TQILOpenCamera@8"), BridgeError) << "4 bytes per parameter";
  EXPECT_THROW(libc.bind<decltype(&TQILOpenCamera)>("TQILOpenCamera"), BridgeError);
}

TEST(BridgeBinding, TheBridgeBesideTheProgramComesFirstThenTheInstalledOne) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const std::filesystem::path prefix = root.path().toStdString();
  const std::filesystem::path bin = prefix / "bin", lib = prefix / "lib" / "fotivo";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(lib);
  EXPECT_EQ(bridgepath(bin.string()), (bin / "libtqbridge.so").string()) << "neither: the one beside is named";
  // A one-byte file is enough for bridgepath to count the library as present.
  std::ofstream(lib / "libtqbridge.so").put('x');
  EXPECT_EQ(bridgepath(bin.string()), (lib / "libtqbridge.so").string());
  std::ofstream(bin / "libtqbridge.so").put('x');
  EXPECT_EQ(bridgepath(bin.string()), (bin / "libtqbridge.so").string());
}

}  // namespace
}  // namespace fotivo
