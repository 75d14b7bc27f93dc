// Fixture for scripts/check-fs-calls --self-test: the lines marked "throws" must be found,
// and no other. Not compiled.
#include <filesystem>
#include <system_error>

namespace files = std::filesystem;

void sample(const std::string& dir, std::error_code& given) {
  std::error_code error, other{};
  std::filesystem::exists(dir);  // throws
  std::filesystem::exists(dir, error);
  files::is_directory(dir + "/x");  // throws
  files::is_directory(dir + "/x", other);
  files::create_directory(dir, given);
  files::rename(dir, dir + ".old");  // throws
  files::remove_all(  // throws
      dir);
  std::filesystem::current_path();  // throws
  files::path(dir).parent_path();
  files::copy_file(dir, "b", files::copy_options::overwrite_existing);  // throws
  files::copy_file(dir, "b", files::copy_options::overwrite_existing, error);
  const char* text = "std::filesystem::remove(dir)";
  // std::filesystem::remove(dir) in a comment is no call
  for (const auto& entry : files::directory_iterator(dir, error)) {  // throws
    (void)entry;
  }
  for (files::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error) || it->is_regular_file()) {}  // throws
  }
  files::directory_iterator listing(dir);  // throws
  files::recursive_directory_iterator{dir};  // throws
  files::file_size(dir, error);
  files::exists(files::symlink_status(dir, error));
  const files::file_status known = files::status(dir, error);
  if (files::is_directory(known) || files::is_symlink(files::symlink_status(dir))) {}  // throws
  (void)text;
}
