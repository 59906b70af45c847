/*
 * Settles the run's file names and loads the club's file into it. ReadClub derives the temporary
 * name first, because the checks compare against it, then reads the bytes, refuses clashing names
 * and only then parses. A refusal does not return, so the steps after it can rely on what it
 * checked.
 */
#include "clublisting/run.h"

#include "common/base/runerror.h"
#include "common/dos/bytefile.h"
#include "common/dos/dosfs.h"
#include "common/dos/program.h"

namespace krokit::clublisting {

namespace {

std::string BytesOf(std::string_view name) {
  ByteReader file;
  file.Open(name, Access::kRead);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file.Size()));
  for (std::string_view run = file.Buffered(); !run.empty(); run = file.Buffered()) {
    bytes.append(run);
    file.Skip(run.size());
  }
  file.Close();
  return bytes;
}

std::string_view FilePart(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace

void StopWithoutListing(const ClubListingRun& run, const std::string& why) {
  StopRun(run.inputName, why + "; no listing written");
}

std::string ListingNameFor(std::string_view inputName) {
  const std::string_view file = FilePart(inputName);
  // Only a dot in the file part, past its first character, starts an extension: "d/club.pbn" keeps
  // 10 - 8 + 4 = 6 characters and gives "d/club.txt", while "a.b/club" gives "a.b/club.txt".
  const std::size_t dot = file.rfind('.');
  const std::string_view stem =
      dot == std::string_view::npos || dot == 0 ? inputName
                                                : inputName.substr(0, inputName.size() - file.size() + dot);
  return std::string(stem) + ".txt";
}

void ReadClub(ClubListingRun& run) {
  run.temporaryName = ArgumentDirectory(run.listingName) + std::string(kTemporaryName);
  const std::string bytes = BytesOf(run.inputName);
  // The listing is never the input, nor the file it is built in.
  if (SameFile(run.inputName, run.listingName))
    StopWithoutListing(run,
                       "the listing " + run.listingName + " would be the club's file itself");
  RefuseInputAs(run.inputName, run.temporaryName);
  // The file parts are enough to compare, as the temporary name takes the listing's own folder.
  if (SameWithoutCase(FilePart(run.listingName), kTemporaryName))
    StopWithoutListing(run,
                       std::string(kTemporaryName) + " is the name the new listing is built under");
  run.club = ReadClubFile(bytes);
  for (const std::string& note : run.club.notes) Note(run.inputName + ": " + note);
  // Comes after the notes, so they are given even when the run stops here.
  if (!run.club.anyTableTag) StopWithoutListing(run, "it holds no ScoreTable");
}

}  // namespace krokit::clublisting
