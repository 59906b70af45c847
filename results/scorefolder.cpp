#include "results/scorefolder.h"

#include <cctype>
#include <vector>

#include "common/dos/bytefile.h"
#include "common/dos/dosfs.h"
#include "common/scoring/headings.h"
#include "common/dos/program.h"
#include "common/base/runerror.h"
#include "results/field.h"
#include "results/listing.h"
#include "results/scoregames.h"
#include "results/standings.h"
#include "common/dos/textfile.h"
#include "common/scoring/gamescore.h"

namespace krokit::results {

namespace {

constexpr std::size_t kRuleWidth = 66;

// What the note says is done with a board that does not match the roster.
constexpr std::string_view kRosterRule =
    "each game counts for the player its South tag names; a game of nobody in the roster is "
    "written but counts for nobody";

// Whether a text file holds a club listing's board heading; one that cannot be
// opened holds none. A failure of another kind (a read error, a status that
// cannot be had) stops the run.
bool HoldsBoardHeading(const std::string& name) {
  TextReader file;
  if (!file.TryOpen(name)) return false;
  while (!file.AtEnd())
    if (Holds(file.ReadLine(), kHeadingLead)) return true;
  return false;
}

bool CanBeRead(const std::string& name) {
  ByteReader probe;
  return probe.TryOpen(name, Access::kRead);
}

void WriteRunHeader(ResultsRun& run) {
  run.report.WriteLine();
  run.report.WriteLine(std::string(kRuleWidth, '-'));
  run.report.WriteLine();
  run.report.WriteLine("file " + run.pbnName + " analysed with file " + run.listingName);
}

void TakeRoster(ResultsRun& run, const std::vector<Text>& names) {
  if (run.standings.kept) run.standings.files.back().names = names;
  run.roster = names;
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    run.players[i + 1].name = names[i];
    run.players[i + 1].total = 0;
  }
}

// Each board once, in the order met.
void NoteBoardNotListed(ResultsRun& run) {
  for (const std::string& noted : run.boardsNotListed)
    if (noted == run.boardText) return;
  run.boardsNotListed.push_back(run.boardText);
}

// One note for the file: its boards that scored 0 for want of a heading.
void NoteBoardsNotListed(const ResultsRun& run) {
  const std::vector<std::string>& boards = run.boardsNotListed;
  if (boards.empty()) return;
  std::string list;
  for (const std::string& board : boards)
    list += (list.empty() ? "" : ", ") + (board.empty() ? std::string("without a number") : board);
  Note(run.pbnName + (boards.size() == 1 ? ": board " : ": boards ") + list +
       (boards.size() == 1 ? " is" : " are") + " not in the listing " + run.listingName +
       " and scored 0");
}

// The values of the game line just written, for the page, and the field of its
// board the first time the board is met.
void KeepGame(ResultsRun& run) {
  if (!run.standings.kept) return;
  FileStandings& file = run.standings.files.back();
  if (run.fieldsKept.insert(run.boardNumber).second)
    file.fields.push_back({run.boardNumber, BoardResults(run.listing, run.boardText)});
  file.games.push_back(
      {run.boardNumber, run.record, run.boardMatchpoints, run.scoreText, run.contractText,
       run.declarerText, run.lead, run.resultText, run.record == 0 ? run.gameSouth : Text()});
}

// The listing of a PBN file: the name with "txt" for its last three characters
// when that file can be read, else the first "*.txt" of the directory (or of an
// earlier search). No listing at all is error 2 on the name looked for. Sets the
// name the listing is read by.
std::string PairListing(ResultsRun& run, const std::string& pbnName) {
  const std::string paired = pbnName.substr(0, pbnName.size() - 3) + "txt";
  // A name that holds a separator or a drive is no entry of the folder.
  const bool plain = paired.find_first_of("\\/:") == std::string::npos;
  const std::string stored = plain ? run.listings.StoredName(paired) : paired;
  if (!stored.empty() && CanBeRead(stored)) {
    run.listingFile = stored;
    return paired;
  }
  if (!run.listings.first.empty()) run.listingFound = run.listings.FirstWithHeading();
  if (run.listings.first.empty() && run.listingFound.empty()) Fail(kFileNotFound, "open", paired);
  if (run.listingFound.empty()) {
    // Text files that are no club listing score nothing right: none is taken.
    run.listingFile.clear();
    Note(pbnName + ": there is no listing " + paired + ", and no *.txt here holds a board "
         "heading (\"Board - \"): its boards score 0");
    return paired;
  }
  run.listingFile = run.listingFound;
  Note(pbnName + " is scored against " + run.listingFound + ": there is no listing " + paired);
  return run.listingFound;
}

// Every game of the PBN file `name` (as the directory search gave it) scored
// against its listing and written to the report.
void ScorePbnFile(ResultsRun& run, const std::string& name) {
  run.pbnName = name;
  run.eventText = "nil";
  run.gameCounter = 0;
  run.boardsNotListed.clear();
  run.fieldsKept.clear();
  run.notes = FileNotes();
  run.pbn.Open(name);
  run.listingName = PairListing(run, name);
  if (run.standings.kept) run.standings.files.push_back({name, run.listingName, {}, {}, {}, {}});
  run.listing.Load(run.listingFile);
  HeldListingCursor header(run.listing);
  ReadListingHeader(run, header);
  if (run.standings.kept) run.standings.files.back().top = run.topValue;
  WriteRunHeader(run);
  TakeRoster(run, BuildRoster(run.pbn, run.boardText, run.pbnName));
  GameReader games(run.pbn);
  ScoreGames(run, games, [](ResultsRun& scored) {
    HeldListingCursor listing(scored.listing);
    if (!ScoreBoard(scored, listing, scored.boardText, scored.scoreText)) NoteBoardNotListed(scored);
  });
  run.pbn.Close();
  NoteBoardsNotListed(run);
  if (run.notes.Write(run.pbnName, kRosterRule)) run.reportWrong = true;
  if (run.standings.kept) run.standings.files.back().eventText = run.eventText;
}

}  // namespace

void FinishGame(ResultsRun& run) {
  if (run.record > 0) run.players[static_cast<std::size_t>(run.record)].total += run.boardMatchpoints;
  run.line.Clear();
  BuildGameLine(run.line, run);
  run.report.WriteLine(run.line.View());
  KeepGame(run);
}

FolderListings::FolderListings(const std::vector<std::string>& names)
    : names_(names), index_(names) {
  if (!names.empty()) first = names.front();
}

const std::string& FolderListings::FirstWithHeading() {
  if (!sought_) {
    sought_ = true;
    for (const std::string& name : names_) {
      if (HoldsBoardHeading(name)) {
        withHeading_ = name;
        break;
      }
    }
  }
  return withHeading_;
}

std::string FolderListings::StoredName(const std::string& wanted) const {
  return index_.Find(wanted);
}

std::vector<std::string> ListFolder(ResultsRun& run) {
  // The folder is listed once: the listings are looked up in what it held.
  std::vector<std::string> names = ListFiles("", "*.txt");
  run.listings = FolderListings(names);
  run.pbnNames = ListFiles("", "*.pbn");
  names.insert(names.end(), run.pbnNames.begin(), run.pbnNames.end());
  return names;
}

void ScoreFolder(ResultsRun& run) {
  if (run.pbnNames.empty()) Note("no *.pbn file in this folder: results.res holds no game");
  for (const std::string& name : run.pbnNames) ScorePbnFile(run, name);
}

}  // namespace krokit::results
