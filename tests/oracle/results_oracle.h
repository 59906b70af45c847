#pragma once
// results as its description gives it, to compare the program against: the
// listing opened and read from its start for every game and for every header, a
// listing paired by trying to open it and, failing that, by a search of the
// folder for every PBN file, and a recognition step for every byte.

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/dosfs.h"
#include "common/scoring/headings.h"
#include "common/scoring/roster.h"
#include "common/base/runerror.h"
#include "common/dos/textfile.h"
#include "results/listing.h"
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
  explicit FileListingCursor(std::string_view name) { file_.Open(name); }
  void ReadLine(Text& line) { line = file_.ReadLine(); }
  bool AtEnd() { return file_.AtEnd(); }
  bool ReadToLineHolding(std::string_view key, Text& line) {
    while (!AtEnd()) {
      ReadLine(line);
      if (Holds(line, key)) return true;
    }
    return false;
  }

 private:
  TextReader file_;
};

struct DescribedResultsTags {
  ResultsRun& run;
  bool BoardTag() { return true; }
  void PlayTag(TagScanner& pbn) {
    run.lead = pbn.TakeOpeningLead();
    FileListingCursor listing(run.listingName);
    run.boardMatchpoints = 0;
    if (++run.gameCounter > run.rosterSize) WriteBoardBlock(run);
    ScoreBoard(run, listing, run.boardText, run.scoreText);
    run.players[static_cast<std::size_t>(run.gameCounter)].total += run.boardMatchpoints;
    run.line.Clear();
    BuildGameLine(run.line, run);
    run.report.WriteLine(run.line.View());
  }
  bool BeforeFirstGame() const { return run.gameCounter == 0; }
  void FileHeading() {
    WriteFileHeading(run.report, run.eventText, run.southName, run.rosterSize == 1);
  }
  void ScoreTag(TagScanner& pbn) {
    if (pbn.ReadTagRest()) run.scoreText = pbn.TakeScoreText();
  }
};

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
    run.pbn.Open(name);
    const std::string paired = name.substr(0, name.size() - 3) + "txt";
    run.listingName = paired;
    if (!OpensForReading(paired)) {
      const std::vector<std::string> listings = ListFiles("", "*.txt");
      if (!listings.empty()) run.listingFound = listings.front();
      if (run.listingFound.empty()) Fail(kFileNotFound, "open", paired);
      run.listingName = run.listingFound;
    }
    FileListingCursor header(run.listingName);
    ReadListingHeader(run, header);
    run.report.WriteLine();
    run.report.WriteLine(std::string(66, '-'));
    run.report.WriteLine();
    run.report.WriteLine("file " + run.pbnName + " analysed with file " + run.listingName);
    const std::vector<Text> names = BuildRoster(run.pbn, run.boardText, run.pbnName);
    run.rosterSize = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) run.players[i + 1] = {names[i], 0};
    DescribedResultsTags tags{run};
    ScanEveryByte(run.pbn, run, tags);
    run.pbn.Close();
  }
}

}  // namespace krokit::oracle
