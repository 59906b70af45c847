// addscore: a North-South Score tag after every Result tag of one PBN file.
#include "addscore.h"

#include "common/dosfs.h"
#include "common/program.h"
#include "common/runerror.h"

namespace krokit::addscore {

namespace {

void Start(AddScoreState& state, const std::string& argument) {
  state.inputName = argument;
  state.scoresPath = ArgumentDirectory(argument) + std::string(kScoresName);
  // A read-only "scores.sco" counts as missing: neither read nor erased.
  if (FileExists(state.scoresPath)) LoadScores(state);
  // Read and write access, so a read-only input stops the run before anything
  // is created.
  state.input.Open(state.inputName, Access::kReadWrite);
  // Emptying "_Kro.pb_" would empty an input of that name before it is read.
  if (SameFile(state.inputName, kTemporaryName)) Fail(kAccessDenied, "create", kTemporaryName);
  state.output.Create(kTemporaryName);
  state.resultCount = 0;
}

int AddScores(const std::string& argument) {
  AddScoreState state;
  Start(state, argument);
  CopyWithInsertion(state);
  ReplaceInput(state);
  return 0;
}

}  // namespace

}  // namespace krokit::addscore

int main(int argc, char** argv) {
  krokit::ProgramInfo info{
      "addscore", "addscore FILE.pbn",
      "Inserts a North-South Score tag after every Result tag of FILE.pbn. The scores\n"
      "come in order from scores.sco beside FILE.pbn (one or more per line, separated\n"
      "by commas), then from the prompt. scores.sco is erased after a successful run.",
      true};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>& arguments) {
    return krokit::addscore::AddScores(arguments[0]);
  });
}
