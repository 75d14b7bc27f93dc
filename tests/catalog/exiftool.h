// exiftool run by the tests, as another program that writes and reads sidecars.
#pragma once

#include <cstdio>
#include <string>

namespace fotivo::test {

// Quotes a text for the shell.
inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// What exiftool prints for the arguments (already quoted), its errors dropped.
inline std::string exiftool(const std::string& arguments) {
  std::string out;
  if (FILE* pipe = ::popen(("exiftool " + arguments + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace fotivo::test
