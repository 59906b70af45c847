/*
 * Turns DOS-style names into host paths and opens, lists, compares, erases and renames what stands
 * there. A name goes through MapPath, or through MapPathOrEmpty where an unmapped drive is to
 * count as nothing there, and the host path then goes to the host layer. Failures come back as
 * codes and are raised as run-time errors that carry the DOS name. Temporary files are noted when
 * opened and struck from the host's list once kept, erased or renamed. Whether two names are one
 * file is decided by volume and index, never by spelling.
 */
#include "common/dos/dosfs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "common/host/dosfshost.h"
#include "common/host/temporaryhost.h"
#include "common/base/runerror.h"

namespace krokit {

namespace {

// The cast matters: std::tolower is undefined for a negative char, which a byte from 0x80 up can
// be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return lower;
}

// Sorted order of listings: without regard to case, then bytewise.
bool ListingOrder(const std::string& a, const std::string& b) {
  const std::string la = LowerCase(a), lb = LowerCase(b);
  // The bytewise tie-break gives names that differ only in case a fixed order, "README" before
  // "readme". NameIndex keeps the first of such names, so this also decides which one a lookup
  // finds.
  return la != lb ? la < lb : a < b;
}

// The temporary files made, by the name the program gave and the host path, so
// that keeping one needs no lookup that could fail.
std::vector<std::pair<std::string, std::string>>& TemporariesMade() {
  static std::vector<std::pair<std::string, std::string>> made;
  return made;
}

void RememberTemporary(std::string_view dosName, const std::string& host) {
  // Told to the host each time, even for a pair already listed below: EraseFile and RenameFile
  // make the host forget the path but leave the pair in place.
  host::RememberTemporary(host);
  for (const auto& [name, path] : TemporariesMade())
    if (name == dosName && path == host) return;
  TemporariesMade().emplace_back(dosName, host);
}

// A listing that fails is the run-time error on `dosName`, never a folder of
// fewer files.
std::vector<std::string> SortedEntriesOf(const std::string& hostDirectory, std::string_view dosName) {
  std::vector<std::string> names;
  host::Failure failure;
  // An empty `hostDirectory` stands for the current folder, which is why an empty name is reported
  // as ".".
  if (!host::EntriesOf(hostDirectory, names, failure))
    Fail(failure.code, "list", dosName.empty() ? std::string_view(".") : dosName, hostDirectory,
         failure.reason);
  std::sort(names.begin(), names.end(), ListingOrder);
  return names;
}

// What stands under `hostPath` (a link itself unless `followLink`); a status that
// cannot be had is the run-time error on `dosName`, never "not there".
host::EntryStatus StatusOf(const std::string& hostPath, bool followLink, std::string_view dosName) {
  host::EntryStatus status;
  host::Failure failure;
  if (!host::StatusOf(hostPath, followLink, status, failure))
    Fail(failure.code, "status", dosName, hostPath, failure.reason);
  return status;
}

std::string Join(const std::string& directory, const std::string& name) {
  // An empty directory adds no slash, so a relative name stays relative instead of starting at the
  // root.
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// The host root drive `drive` stands for, or "" where it stands for none.
std::string MappedRoot(char drive) {
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  const char* root = std::getenv((std::string("KROKIT_DRIVE_") + letter).c_str());
  // A variable that is set but empty counts as not set, and the host's default is asked instead.
  if (root != nullptr && *root != '\0') return root;
  return host::DefaultDriveRoot(letter);
}

// The host root a leading drive letter stands for; `rest` is the name after it.
std::string DriveRoot(char drive, std::string_view dosName) {
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  std::string variable = std::string("KROKIT_DRIVE_") + letter;
  std::string fallback = MappedRoot(drive);
  // Reached only when neither the variable nor the host's default gives a root. For drive d the
  // message names D and KROKIT_DRIVE_D.
  if (fallback.empty())
    Fail(kPathNotFound, "drive", dosName, {},
         "no folder for drive " + std::string(1, letter) + ": (" + variable +
             (letter == 'C' ? " and HOME are" : " is") + " not set)");
  return fallback;
}

// Stops the run on a failed host call on `hostPath`, with the reason the code has
// there: a directory or a read-only file where access was denied says so.
[[noreturn]] void FailOn(int code, std::string_view operation, std::string_view name,
                         const std::string& hostPath) {
  Fail(code, operation, name, hostPath, code == kAccessDenied ? host::WhyDenied(hostPath) : "");
}

}  // namespace

// Walks the name from left to right and takes an exact entry first, then one that differs only in
// case. With KROKIT_DRIVE_C set to /srv/dos and Docs/Read.txt in it, "c:\docs\READ.TXT" becomes
// "/srv/dos/Docs/Read.txt". Components after the first missing one are kept as typed, so the path
// of a file yet to be created can be mapped too.
std::string MapPath(std::string_view dosName) {
  std::string name(dosName);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string resolved;
  std::size_t at = 0;
  if (HasDrive(name)) {
    resolved = DriveRoot(name[0], dosName);
    // One trailing slash is taken off here and one put back below, so "/srv/dos" and "/srv/dos/"
    // give the same start, and a root of "/" is not doubled.
    if (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
    at = 2;
    // "C:name" and "C:\name" map alike: both start at the drive's root, as no current folder is
    // kept for each drive.
    if (at < name.size() && name[at] == '/') ++at;
    if (resolved != "/") resolved += "/";
  } else if (!name.empty() && name[0] == '/') {
    resolved = "/";
    at = 1;
  }
  // Resolve each component; stop resolving once one is missing.
  bool resolving = true;
  // The position may equal the size: that is the empty piece of an empty name, or the one after a
  // closing slash. Empty pieces add nothing, so "a//b" maps like "a/b".
  while (at <= name.size()) {
    std::size_t slash = name.find('/', at);
    std::size_t end = slash == std::string::npos ? name.size() : slash;
    std::string component = name.substr(at, end - at);
    if (!component.empty()) {
      std::string exact = Join(resolved, component);
      host::Failure failure;
      // The folder is listed only when the exact name is not there, which spares a listing for
      // names typed in their true case.
      if (resolving && component != "." && component != ".." && !host::Exists(exact, failure)) {
        // A code here means the host could not tell, which must not pass for a missing entry.
        if (failure.code != 0) Fail(failure.code, "status", dosName, exact, failure.reason);
        const std::string found = NameIndex(SortedEntriesOf(resolved, dosName)).Find(component);
        // Lookups end here because the rest would lie in a folder that does not exist, and listing
        // that would stop the run.
        if (found.empty()) resolving = false;
        else exact = Join(resolved, found);
      }
      resolved = exact;
    }
    if (slash == std::string::npos) break;
    // A closing slash is kept, so that a folder name still reads as one.
    if (slash + 1 == name.size()) resolved += "/";
    at = slash + 1;
  }
  return resolved;
}

std::string MapPathOrEmpty(std::string_view name) {
  // Only an unmapped drive gives the empty path; other failures inside MapPath still stop the run.
  if (HasDrive(name) && MappedRoot(name[0]).empty()) return std::string();
  return MapPath(name);
}

std::string ArgumentDirectory(std::string_view firstArgument) {
  std::size_t cut = firstArgument.find_last_of("\\/");
  // The separator stays on, so a file name can be put straight after the result: "in\a.txt" gives
  // "in\", and "a.txt" gives an empty string.
  return cut == std::string_view::npos ? std::string() : std::string(firstArgument.substr(0, cut + 1));
}

bool IsReadOnly(std::string_view name) {
  const std::string host = MapPathOrEmpty(name);
  return !host.empty() && StatusOf(host, true, name).readOnly;
}

HostFile OpenFile(std::string_view dosName, Access access, std::string_view operation) {
  const std::string host = MapPath(dosName);
  if (dosName.empty()) Fail(kFileNotFound, operation, dosName);
  HostFile file;
  if (const int code = file.Open(host, access)) FailOn(code, operation, dosName, host);
  // Noted only after the open succeeded, so a file that could not be opened is never listed as the
  // run's own.
  if (access == Access::kTemporary) RememberTemporary(dosName, host);
  return file;
}

bool TryOpenFile(std::string_view dosName, Access access, HostFile& file) {
  if (dosName.empty()) return false;
  const std::string host = MapPath(dosName);
  const int code = file.Open(host, access);
  if (code == kFileNotFound || code == kPathNotFound || code == kAccessDenied) return false;
  if (code != 0) FailOn(code, "open", dosName, host);
  if (access == Access::kTemporary) RememberTemporary(dosName, host);
  return true;
}

void KeepTemporary(std::string_view name) {
  // The name must be spelled just as it was at the open; the stored host path is used, with no new
  // mapping.
  for (const auto& [dosName, host] : TemporariesMade())
    if (dosName == name) host::ForgetTemporary(host);
}

std::string ReplacementNameFor(std::string_view name) {
  std::string temporary(name);
  // Only the last character changes, so the new name differs from the old one: "OUT.TXT" gives
  // "OUT.TX_", and "OUT.TX_" gives "OUT.TX~".
  if (!temporary.empty()) temporary.back() = temporary.back() == '_' ? '~' : '_';
  return temporary;
}

// The first of `inputs` that is the file `entry`, or nullptr. Each input is
// looked at once: a folder of thousands of inputs costs one status each.
const std::string* InputThatIs(const host::EntryStatus& entry, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    const std::string inputHost = MapPathOrEmpty(input);
    // An input on an unmapped drive cannot be the entry, so it is passed over rather than stopping
    // the run.
    if (inputHost.empty()) continue;
    const host::EntryStatus other = StatusOf(inputHost, true, input);
    if (other.kind == host::EntryStatus::Kind::kFile && other.volume == entry.volume &&
        other.index == entry.index)
      return &input;
  }
  return nullptr;
}

void CheckReplaceable(std::string_view name, const std::vector<std::string>& inputs,
                      std::string_view operation) {
  const std::string host = MapPath(name);
  // The link is not followed, so the entry under the name itself is judged and not what it points
  // to. Inputs are followed, so one that reaches this file through a link is still recognised.
  const host::EntryStatus entry = StatusOf(host, false, name);
  using Kind = host::EntryStatus::Kind;
  if (entry.kind == Kind::kMissing) return;
  if (entry.kind != Kind::kFile || entry.readOnly)
    Fail(kAccessDenied, operation, name, host, host::WhyDenied(host));
  if (const std::string* input = InputThatIs(entry, inputs))
    Fail(kAccessDenied, operation, name, host, "it is the input " + *input + " itself");
}


// The open is a probe whose failure says "missing"; a status that cannot be had
// is no answer, and stops the run.
bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  const std::string host = MapPathOrEmpty(name);
  if (host.empty()) return false;
  const host::EntryStatus status = StatusOf(host, true, name);
  // The probe comes last and only for a regular, writable file. A folder or a read-only file
  // therefore answers false, although an entry is there.
  return status.kind == host::EntryStatus::Kind::kFile && !status.readOnly &&
         host::OpensForReadWrite(host);
}

bool EntryExists(std::string_view name) {
  const std::string host = MapPathOrEmpty(name);
  // Links are not followed, so one whose target is gone still counts as an entry.
  return !host.empty() && StatusOf(host, false, name).kind != host::EntryStatus::Kind::kMissing;
}

void EraseFile(std::string_view name) {
  const std::string host = MapPath(name);
  if (const int code = host::Erase(host)) FailOn(code, "erase", name, host);
  // Forgotten only after the erase worked, as FailOn does not return; otherwise the path stays on
  // the host's list.
  host::ForgetTemporary(host);
}

void EraseTemporary(std::string_view name) {
  // Opening it first means the erase finds a file whether or not one stood there, and a name that
  // cannot be opened this way stops the run before anything is erased.
  OpenFile(name, Access::kTemporary, "create").Close();
  EraseFile(name);
}

void RenameFile(std::string_view from, std::string_view to) {
  // Both names are mapped before the rename, since afterwards the old one would be missing and
  // might match another entry by case.
  const std::string hostFrom = MapPath(from);
  const std::string hostTo = MapPath(to);
  std::string reason;
  if (const int code = host::Rename(hostFrom, hostTo, reason)) {
    // The quotes stand only in the middle, so the text reads rightly inside an outer pair.
    const std::string names = std::string(from) + "\" to \"" + std::string(to);
    if (!reason.empty()) Fail(code, "rename", names, hostTo, reason);
    FailOn(code, "rename", names, hostTo);
  }
  host::ForgetTemporary(hostFrom);
}

bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

NameIndex::NameIndex(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    exact_.insert(name);
    // Thus the order of `names` matters: with "README" before "Readme", looking up "readme" finds
    // "README", while "Readme" still finds itself through the exact set.
    byLowerCase_.emplace(LowerCase(name), name);  // an earlier name of the same letters stays
  }
}

std::string NameIndex::Find(std::string_view wanted) const {
  const std::string name(wanted);
  if (exact_.count(name) != 0) return name;
  const auto found = byLowerCase_.find(LowerCase(wanted));
  return found == byLowerCase_.end() ? std::string() : found->second;
}

// Compares without regard to case and goes back only to the latest star. For "*ab" and "aab" the
// star first takes nothing, 'b' fails on the second 'a', the star then takes one character, and
// "ab" matches the rest. A dot is an ordinary character, so "*.*" does not match "README".
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // The star takes one character more and the pattern goes on after it; `mark` only moves
      // forward, so the loop ends.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ListFiles(std::string_view dosDirectory, std::string_view pattern) {
  std::vector<std::string> names;
  const std::string host = dosDirectory.empty() ? std::string() : MapPathOrEmpty(dosDirectory);
  // An unmapped drive gives an empty list, while an empty directory name goes on and lists the
  // current folder.
  if (!dosDirectory.empty() && host.empty()) return names;
  for (const std::string& entry : SortedEntriesOf(host, dosDirectory)) {
    // Names that start with a dot are left out even for the pattern "*".
    if (entry[0] == '.' || !WildcardMatch(pattern, entry)) continue;
    const std::string path = Join(host, entry);
    host::EntryStatus status;
    host::Failure failure;
    // Links are followed, so a link to a file is listed, under the link's own name.
    if (!host::StatusOf(path, true, status, failure))
      Fail(failure.code, "status", std::string(dosDirectory) + entry, path, failure.reason);
    if (status.kind == host::EntryStatus::Kind::kFile) names.push_back(entry);
  }
  return names;
}

bool SameVolume(std::string_view a, std::string_view b) {
  const std::string hostA = MapPathOrEmpty(a), hostB = MapPathOrEmpty(b);
  if (hostA.empty() || hostB.empty()) return false;
  const host::EntryStatus first = StatusOf(hostA, true, a), second = StatusOf(hostB, true, b);
  using Kind = host::EntryStatus::Kind;
  // Both must exist before their volumes are compared, since a missing entry has none to compare.
  return first.kind != Kind::kMissing && second.kind != Kind::kMissing &&
         first.volume == second.volume;
}

void RefuseInputAs(std::string_view input, std::string_view ownFile) {
  if (SameFile(input, ownFile)) Fail(kAccessDenied, "create", ownFile, {}, "it is the input itself");
}

bool SameFile(std::string_view a, std::string_view b) {
  const std::string hostA = MapPathOrEmpty(a), hostB = MapPathOrEmpty(b);
  if (hostA.empty() || hostB.empty()) return false;
  const host::EntryStatus first = StatusOf(hostA, true, a), second = StatusOf(hostB, true, b);
  using Kind = host::EntryStatus::Kind;
  // The index tells files apart only within one volume, so both values have to agree.
  return first.kind != Kind::kMissing && second.kind != Kind::kMissing &&
         first.volume == second.volume && first.index == second.index;
}

}  // namespace krokit
