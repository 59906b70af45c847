#pragma once
// A fresh directory for a test, made the current directory for its length.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace krokit::testing {

class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/krokit-test-XXXXXX";
    path_ = mkdtemp(pattern);
    char* old = getcwd(nullptr, 0);
    previous_ = old;
    std::free(old);
    if (chdir(path_.c_str()) != 0) std::abort();
  }
  ~ScratchDir() {
    if (chdir(previous_.c_str()) != 0) std::abort();
    std::string command = "chmod -R u+w '" + path_ + "' && rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0) std::abort();
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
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
  if (DIR* folder = opendir(RealPbnFolder().c_str())) {
    while (dirent* entry = readdir(folder)) {
      std::string name = entry->d_name;
      std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : "";
      for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (tail == ".pbn") names.push_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline bool Exists(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0;
}

}  // namespace krokit::testing
