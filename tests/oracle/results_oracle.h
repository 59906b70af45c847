#pragma once
// results as its description gives it, to compare the program against: the
// listing opened and read from its start for every game and for every header, a
// listing paired by trying to open it and, failing that, by a search of the
// folder (and a reading of its text files) for every PBN file, and a scan that
// reads every byte.

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/dosfs.h"
#include "common/scoring/headings.h"
#include "common/scoring/roster.h"
#include "common/base/runerror.h"
#include "common/dos/textfile.h"
#include "results/listing.h"
#include "results/scoregames.h"
#include "results/standings.h"
#include "results/run.h"
#include "tests/oracle/scan_every_byte.h"

namespace krokit::oracle {

using results::BuildGameLine;
using results::ReadListingHeader;
using results::ResultsRun;
using results::ScoreBoard;
using results::WriteBoardBlock;

// The listing file itself, opened at its start for one search.
class FileListingCursor {
 public:
  using Line = Text;
  // An empty name: a listing of no line.
  explicit FileListingCursor(std::string_view name) : open_(!name.empty()) {
    if (open_) file_.Open(name);
  }
  void ReadLine(Text& line) { line = open_ ? file_.ReadLine() : Text(); }
  bool AtEnd() { return !open_ || file_.AtEnd(); }
  bool ReadToLineHolding(std::string_view key, Text& line) {
    while (!AtEnd()) {
      ReadLine(line);
      if (Holds(line, key)) return true;
    }
    return false;
  }

 private:
  bool open_;
  TextReader file_;
};

// Whether a text file holds a line with a board heading.
inline bool HoldsHeading(const std::string& name) {
  TextReader file;
  file.Open(name);
  while (!file.AtEnd())
    if (Holds(file.ReadLine(), "Board - ")) return true;
  return false;
}

inline bool OpensForReading(const std::string& name) {
  try {
    TextReader probe;
    probe.Open(name);
    return true;
  } catch (const RunError&) {
    return false;
  }
}

// Every PBN file of the current directory into run.report, as ScoreFolder does.
inline void ScoreFolderAsDescribed(ResultsRun& run) {
  for (const std::string& name : ListFiles("", "*.pbn")) {
    run.pbnName = name;
    run.eventText = "nil";
    run.gameCounter = 0;
    run.notes = FileNotes();
    run.pbn.Open(name);
    const std::string paired = name.substr(0, name.size() - 3) + "txt";
    run.listingName = paired;
    std::string readName = paired;
    if (!OpensForReading(paired)) {
      const std::vector<std::string> listings = ListFiles("", "*.txt");
      std::string withHeading;
      for (const std::string& listing : listings) {
        if (HoldsHeading(listing)) {
          withHeading = listing;
          break;
        }
      }
      if (!listings.empty()) run.listingFound = withHeading;
      if (listings.empty() && run.listingFound.empty()) Fail(kFileNotFound, "open", paired);
      if (!run.listingFound.empty()) run.listingName = run.listingFound;
      readName = run.listingFound;
    }
    FileListingCursor header(readName);
    ReadListingHeader(run, header);
    run.report.WriteLine();
    run.report.WriteLine(std::string(66, '-'));
    run.report.WriteLine();
    run.report.WriteLine("file " + run.pbnName + " analysed with file " + run.listingName);
    const std::vector<Text> names = BuildRoster(run.pbn, run.boardText, run.pbnName);
    run.roster = names;
    run.rosterSize = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) run.players[i + 1] = {names[i], 0};
    EveryByteGameReader games(run.pbn);
    ScoreGames(run, games, [&readName](ResultsRun& scored) {
      FileListingCursor listing(readName);
      ScoreBoard(scored, listing, scored.boardText, scored.scoreText);
    });
    run.pbn.Close();
  }
}

}  // namespace krokit::oracle
