/*
 * Locates libtqbridge.so, either beside the program or in ../lib/fotivo, and opens it lazily on
 * the first resolve. Decorated names of the form "_Name@N" are checked against the expected
 * parameter count and looked up under their plain ELF name, with each address cached under the
 * decorated name. Each failure is thrown as a BridgeError that names the library or the function.
 */
#include "camera/bridge_binding.h"

#include <QCoreApplication>
#include <dlfcn.h>
#include <filesystem>

namespace fotivo {

std::string bridgepath(const std::string& programdir) {
  const std::filesystem::path dir(programdir);
  const std::filesystem::path beside = dir / "libtqbridge.so";
  const std::filesystem::path installed = dir.parent_path() / "lib" / "fotivo" / "libtqbridge.so";
  std::error_code error;
  // The library beside the program wins. The installed path is used only when that one is missing
  // and the installed one exists; otherwise the beside path is returned even if missing, so the
  // load error names it.
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) return installed.string();
  return beside.string();
}

BridgeBinding::BridgeBinding(std::string path) : path_(std::move(path)) {
  if (path_.empty()) path_ = bridgepath(QCoreApplication::applicationDirPath().toStdString());
}

BridgeBinding::~BridgeBinding() {
  // Closing the library invalidates every address that resolve returned.
  if (handle_) dlclose(handle_);
}

void* BridgeBinding::resolve(const std::string& decorated, int parameters) {
  if (auto found = bound_.find(decorated); found != bound_.end()) return found->second;
  // "_Name@N": the ELF name drops the underscore and the decoration.
  const auto at = decorated.rfind('@');
  // The shortest name accepted is four characters long, such as "_A@0".
  if (decorated.size() < 4 || decorated[0] != '_' || at == std::string::npos)
    throw BridgeError("The camera function name " + decorated + " is not a decorated name.");
  const std::string name = decorated.substr(1, at - 1);
  // N must be 4 bytes per parameter: "_Open@8" with 2 parameters looks up "Open", and with 3
  // parameters it throws.
  if (decorated.substr(at + 1) != std::to_string(4 * parameters))
    throw BridgeError("The camera function " + decorated + " does not take " + std::to_string(parameters) +
                      " parameters as the program expects.");
  if (!handle_) {
    // RTLD_NOW binds all symbols at load, so a missing dependency fails here rather than on a
    // later call. RTLD_LOCAL keeps the library's symbols out of the global scope.
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* reason = dlerror();
      throw BridgeError("The camera library " + path_ + " could not be loaded: " +
                        (reason ? reason : "unknown reason") + ".");
    }
  }
  void* function = dlsym(handle_, name.c_str());
  if (!function)
    throw BridgeError("The camera library " + path_ + " has no function " + name + " (" + decorated + ").");
  // Later calls for the same name return before the checks and dlsym.
  bound_.emplace(decorated, function);
  return function;
}

}  // namespace fotivo
