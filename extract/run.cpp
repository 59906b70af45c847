#include "common/base/numbers.h"
#include "common/base/pbntag.h"
#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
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

// The step prepares the collection, so its failures read as its create's.
void CheckCollection(std::string_view path) {
  if (EntryExists(path)) OpenFile(path, Access::kAppend, "create");
}

void EnsureCollection(std::string_view path) {
  if (EntryExists(path)) return;
  TextWriter created;
  created.CreateNew(path);
  created.Close();
}

// Its games are counted as the input's are: by Event tags, or by Board tags where
// it holds no Event tag.
FiledTags CountFiledTags(std::string_view path) {
  TextReader filed;
  filed.Open(path);
  FiledTags tags;
  while (!filed.AtEnd()) {
    const Text line = filed.ReadLine();
    if (HoldsTag(line, kEventTag)) ++tags.events;
    if (HoldsTag(line, kBoardTag)) ++tags.boards;
  }
  filed.Close();
  return tags;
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
  {
    // No collection is touched unless every one there takes an append.
    FolderHold hold(run.collectionDirectory);
    for (const Collection& collection : kCollections)
      CheckCollection(PathOf(run, collection.fileName));
    run.candidates.CreateTemporary(kCandidatesName);
    for (const Collection& collection : kCollections) {
      run.collectionPath = PathOf(run, collection.fileName);
      EnsureCollection(run.collectionPath);
    }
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
  FolderHold hold(run.collectionDirectory);
  run.collectionSeen = CountFiledTags(run.collectionPath);
  run.gameTally = run.collectionSeen.Games();
  run.filingNumber = run.gameTally;
  // Opened again at each filing, by name: what stands there then gets the game.
  CheckCollection(run.collectionPath);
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
