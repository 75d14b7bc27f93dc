// The error type of every procedure that reads or writes the library's files.
#pragma once

#include <string>
#include <vector>

namespace fotivo {

// One failure, told to the user: message is a whole sentence naming the file and the reason.
struct FileProblem {
  std::string path;
  std::string message;
};
using Problems = std::vector<FileProblem>;  // empty: all went well

}  // namespace fotivo
