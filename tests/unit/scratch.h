#pragma once
// A fresh directory for a test, made the current directory for its length, and
// the few host calls the tests need, for POSIX and for Windows.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "tests/unit/testhost.h"

namespace krokit::testing {

// A new directory in `parent` whose name begins with `prefix`; empty when none
// can be made there.
inline std::string FreshDirectory(const std::string& parent, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::random_device seed;
  std::mt19937 random(seed());
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path made = fs::path(parent) / (prefix + std::to_string(random()));
    if (fs::create_directory(made, error)) return made.generic_string();
  }
  return std::string();
}

class ScratchDir {
 public:
  ScratchDir() {
    namespace fs = std::filesystem;
    path_ = FreshDirectory(fs::temp_directory_path().generic_string(), "krokit-test-");
    if (path_.empty()) std::abort();
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  // Files a test made read-only are made writable first, so that all can go.
  ~ScratchDir() {
    namespace fs = std::filesystem;
    fs::current_path(previous_);
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(path_, error);
         it != fs::recursive_directory_iterator(); it.increment(error))
      fs::permissions(it->path(), fs::perms::owner_write,
                     fs::perm_options::add | fs::perm_options::nofollow, error);
    fs::remove_all(path_, error);
    if (error) std::abort();
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

inline void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Real PBN files written by other programs, kept outside the checkout: in the folder
// KROKIT_REALPBN names when it is set, else in ../shared/realpbn beside the checkout.
inline std::string RealPbnFolder() {
  const char* named = std::getenv("KROKIT_REALPBN");
  if (named != nullptr && *named != '\0') return named;
  return std::string(KROKIT_SOURCE_DIR) + "/../shared/realpbn";
}

// What a test that needs the real files says as it skips without them.
inline std::string NoRealPbnFiles() {
  return "skipped: no real PBN files in " + RealPbnFolder() +
         " (set KROKIT_REALPBN to their folder)";
}

// The names of the *.pbn files there (any case), sorted; none when it is missing.
inline std::vector<std::string> RealPbnNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(RealPbnFolder(), error)) {
    std::string name = entry.path().filename().string();
    std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : "";
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".pbn") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline bool Exists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// The names in `directory`, sorted.
inline std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline void MakeDir(const std::string& name) {
  std::error_code error;
  std::filesystem::create_directory(name, error);
}

// Runs the kit's program `name` of this build with `arguments`, its streams on the
// files named, in `directory` (empty: the current one), and gives its exit status.
inline int RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                           const std::string& in, const std::string& out, const std::string& err,
                           const std::string& directory = std::string()) {
  std::string command = ProgramCommand(std::string(KROKIT_BIN_DIR) + "/" + name);
  for (const std::string& argument : arguments) command += " " + QuotedForShell(argument);
  command += " < " + in + " > " + out + " 2> " + err;
  if (!directory.empty()) command = ChangeDirectoryCommand(directory) + " && " + command;
  return RunShell(command);
}

// How often `needle` stands in `text`, overlapping matches counted.
inline std::size_t Occurrences(const std::string& text, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

}  // namespace krokit::testing
