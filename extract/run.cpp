#include "common/base/numbers.h"
#include "common/base/pbntag.h"
#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "extract/run.h"

namespace krokit::extract {

namespace {

struct Collection {
  std::string_view fileName;
  std::string_view menuLine;
};

// In the order they are prepared; the last one, Mail.pbn, takes every other key.
constexpr Collection kCollections[] = {
    {"Good.pbn", "\"G\" insert into Good.pbn"},
    {"Bad.pbn", "\"B\" insert into Bad.pbn"},
    {"Worse.pbn", "\"W\" insert into Worse.pbn"},
    {"Mail.pbn", "\"M\" insert into Mail.pbn"},
};

Text PathOf(const ExtractRun& run, std::string_view fileName) {
  Text path = run.collectionDirectory;
  Append(path, fileName);
  return path;
}

}  // namespace

std::string_view CollectionOfKey(char key) {
  switch (key) {
    case 'g': return kCollections[0].fileName;
    case 'b': return kCollections[1].fileName;
    case 'w':
    case 'z': return kCollections[2].fileName;
    default: return kCollections[3].fileName;
  }
}

void EnsureCollection(std::string_view path) {
  if (FileExists(path)) return;
  TextWriter created;
  created.Create(path);
  created.Close();
}

void StartUp(ExtractRun& run) {
  // The split empties tmp.tmp and tmp2.tmp: an input of either name would be lost.
  for (std::string_view temporary : {kCandidatesName, kCurrentGameName})
    RefuseInputAs(run.inputName, temporary);
  TextReader ini;
  ini.Open(kIniName);
  run.collectionDirectory = ini.ReadLine();
  Append(run.collectionDirectory, '\\');
  ini.Close();

  ClearScreen();
  run.inCommentary = false;
  run.candidates.CreateTemporary(kCandidatesName);
  for (const Collection& collection : kCollections) {
    run.collectionPath = PathOf(run, collection.fileName);
    EnsureCollection(run.collectionPath);
  }
  run.input.Open(run.inputName);
}

void ChooseCollection(ExtractRun& run) {
  for (const Collection& collection : kCollections) WriteLine(collection.menuLine);
  run.key = ReadKey();
  WriteLine();
  run.collectionPath = PathOf(run, CollectionOfKey(run.key));
}

void CountFiledGames(ExtractRun& run) {
  TextReader filed;
  filed.Open(run.collectionPath);
  // Its games are counted as the input's are: by Event tags, or by Board tags where
  // it holds no Event tag.
  int events = 0, boards = 0;
  while (!filed.AtEnd()) {
    const Text line = filed.ReadLine();
    if (HoldsTag(line, kEventTag)) ++events;
    if (HoldsTag(line, kBoardTag)) ++boards;
  }
  filed.Close();
  run.gameTally = events > 0 ? events : boards;
  run.filingNumber = run.gameTally;
  run.collection.Append(run.collectionPath);
}

int RunExtract(ExtractRun& run) {
  StartUp(run);
  ChooseCollection(run);
  CountFiledGames(run);
  SplitInput(run);
  WriteLine("there are " + IntStr(run.gameTally) + " boards in file " + run.inputName);
  WriteLine("please type those to add in " + run.collectionPath);
  WriteLine();
  return SelectGames(run);
}

}  // namespace krokit::extract
