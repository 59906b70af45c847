// The impscore scan on one PBN file, in-process. Most inputs are scanned below the
// run's file handling: the input opened, the report created as a plain file, the
// roster, the scan, the last board and the standings, the notes. One input in
// kWholeRunShare takes the whole run instead, start-up (the folder lock, the
// report as a replacement) and end (the report renamed into place). The only stop
// either may make is the roster of more than 100 players. On small inputs the
// program's scan and one that reads every byte must agree.
#include <string>
#include <string_view>
#include <vector>

#include "common/base/runerror.h"
#include "common/dos/folderlock.h"
#include "fuzz/fuzz_support.h"
#include "impscore/run.h"
#include "tests/oracle/scan_every_byte.h"

namespace {

using krokit::impscore::ImpScoreRun;

constexpr std::size_t kWholeRunShare = 8;
constexpr const char* kInput = "game.pbn";
constexpr const char* kReport = "game.imp";

// The run's state as StartUp leaves it, without the lock and the replacement.
void StartPlainly(ImpScoreRun& run) {
  run.inputName = kInput;
  run.reportName = kReport;
  run.pbn.Open(run.inputName);
  run.report.Create(run.reportName);
  const std::vector<krokit::Text> names = krokit::BuildRoster(run.pbn, run.boardText, run.inputName);
  run.roster = names;
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) run.players[k + 1].name = names[k];
}

// The end of EndOfInput without the report's rename; false when the notes say
// the report is wrong.
bool EndPlainly(ImpScoreRun& run) {
  run.pbn.Close();
  krokit::impscore::CrossImpBoard(run);
  krokit::impscore::WriteImpStandings(run);
  run.report.Close();
  return !run.notes.Write(run.inputName, "the board's games are compared with each other");
}

// The run with the program's scan or the described one; gives the report and
// how the run ended.
std::string RunOnce(bool whole, bool described, bool compared) {
  std::string end;
  try {
    ImpScoreRun run;
    if (whole) krokit::impscore::StartUp(run, kInput);
    else StartPlainly(run);
    if (described) {
      krokit::oracle::EveryByteGameReader games(run.pbn);
      krokit::impscore::ScanGames(run, games);
    } else {
      krokit::impscore::Scan(run);
    }
    if (!(whole ? krokit::impscore::EndOfInput(run) : EndPlainly(run))) end = "known wrong";
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
    end = error.what();
  }
  if (!compared) return end;
  return krokit::fuzz::ReadWhole(kReport) + "|" + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  // The run holds its folder's lock for the rest of the process: taken once here.
  static const bool locked = (krokit::LockFolder(""), true);
  (void)locked;
  static krokit::fuzz::KeptInput input(kInput);
  input.Write(data, size);
  krokit::fuzz::NoFileLeftOpen closed;
  const bool whole = krokit::fuzz::ShareOf(data, size, kWholeRunShare) == 0;
  const bool small = size <= krokit::fuzz::kOracleSize;
  const std::string mine = RunOnce(whole, false, small);
  if (small && mine != RunOnce(whole, true, true)) std::abort();
  return 0;
}
