#pragma once
// The scan of a large PBN file in pieces, on several threads at once. What a
// step does depends only on where it begins and on the scan's state (the tag
// texts and what a program's tests count), so a piece scanned from a guessed
// state is the true scan from the first step at which both begin at the same
// byte with the same state. Each piece but the first records its state at a few
// step beginnings near its start; the caller goes on from where the piece before
// ended, scanning itself, to one of them and, finding the same state there,
// takes the piece's events from it. Where none matches it scans the piece
// itself. The events reach the caller in the order of the file.
//
// Pieces begin once the scan has met its first game (the heading tests of the
// first board are then over), at the line of a Board tag where one follows soon,
// so that the guess (the state after the first game) is right after one game.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/scanpipe.h"
#include "common/tagscan.h"

namespace krokit {

// Events collected in a list, for a piece or a stretch scanned by the caller.
struct EventList {
  std::vector<TagEvent> events;
  std::string lines;  // what the games' lines view

  TagEvent& Next() {
    events.emplace_back();
    return events.back();
  }
  // The line of the next game prepared, in order; once every game has its line,
  // SealLines gives each game its view and marks it prepared.
  void KeepLine(std::string_view line) {
    lines.append(line);
    ends_.push_back(lines.size());
  }
  void SealLines() {
    std::size_t game = 0, begin = 0;
    for (TagEvent& event : events) {
      if (event.kind != TagEvent::Kind::kGame || game == ends_.size()) continue;
      event.line = std::string_view(lines).substr(begin, ends_[game] - begin);
      begin = ends_[game++];
      event.prepared = true;
    }
  }

 private:
  std::vector<std::size_t> ends_;
};

template <class State>
class PieceScan {
 public:
  // Pieces are of about this many bytes; a file shorter than two of them is not
  // worth the threads.
  static constexpr long long kPieceSize = 1 << 20;
  static bool Worthwhile(const TagScanner& scanner, long long pieceSize = kPieceSize) {
    return scanner.source.Size() >= 2 * pieceSize && Workers() > 1;
  }

  // Scans from the scanner's position with `state`, and applies every game,
  // heading and stop to apply(TagEvent&) in order, after prelude(), on this
  // thread. steps(TagScanner&, State&, HandOn<EventList>&, long long limit) runs
  // the steps that begin before `limit`, false when the scan stops for good (the
  // stop handed on); same(a, b) tells whether the scan goes on alike from two
  // states; prepare(EventList&) works out, on a piece's thread once prelude() is
  // done, what it can of the piece's games. `state` ends as the scan's last state.
  template <class Steps, class Same, class Prelude, class Apply, class Prepare>
  static void Run(TagScanner& scanner, State& state, Steps steps, Same same, Prelude prelude,
                  Apply apply, Prepare prepare, long long pieceSize = kPieceSize) {
    // Up to the first game, here.
    EventList lead;
    bool going = true;
    std::exception_ptr leadFailure;
    try {
      HandOn<EventList> act(lead, state);
      while (going && !act.gameMet && !scanner.AtEnd())
        going = steps(scanner, state, act, scanner.source.Position() + kPause);
    } catch (...) {
      leadFailure = std::current_exception();
    }
    const bool more = !leadFailure && going && !scanner.AtEnd();
    PieceScan scan(scanner.source.name(), scanner.source.Position(),
                   scanner.source.Size(), pieceSize, state);
    if (more) scan.Start(steps, prepare);
    try {
      prelude();
      scan.PreludeDone();
      scan.ApplyAll(lead.events, apply);
      if (leadFailure) std::rethrow_exception(leadFailure);
      if (!more) return scan.Finish();
      if (scan.workers_.empty()) {
        // No thread could be started: the rest is scanned here.
        scan.ScanHere(state, steps, apply, TagScanner::kNoLimit, scanner);
        return scan.Finish();
      }
      scan.Consume(state, steps, same, apply);
    } catch (...) {
      scan.Finish();
      throw;
    }
    scan.Finish();
  }

 private:
  // The caller's scan pauses at the first step beginning this far on, to look at
  // where it stands; a piece records its state so near its start.
  static constexpr long long kPause = 512;
  static constexpr int kMarks = 16;
  static constexpr long long kGameBytes = 512;
  static constexpr std::size_t kMaxWorkers = 4;

  static std::size_t Workers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min<std::size_t>(kMaxWorkers, cores > 1 ? cores - 1 : 1);
  }

  struct Mark {
    long long position;
    std::size_t events;  // the piece's events before it
    State state;
  };
  struct Piece {
    long long from = 0;   // where its scan began
    long long limit = 0;  // the steps begun before it are the piece's
    EventList list;
    std::vector<Mark> marks;
    long long end = 0;  // where its scan stopped
    State state;        // and the state there
    bool going = true;  // false after a stop
    bool ended = false; // the file ended in it
    std::exception_ptr failure;
    bool done = false;
  };

  PieceScan(std::string name, long long start, long long size, long long pieceSize,
            const State& guess)
      : name_(std::move(name)), guess_(guess) {
    const long long rest = std::max(size - start, 0LL);
    const long long count = std::max(1LL, rest / std::max(pieceSize, 1LL));
    const long long each = rest / count;
    each_ = each;
    pieces_.resize(static_cast<std::size_t>(count));
    for (long long k = 0; k < count; ++k) {
      pieces_[static_cast<std::size_t>(k)].from = start + k * each;
      pieces_[static_cast<std::size_t>(k)].limit =
          k + 1 == count ? TagScanner::kNoLimit : start + (k + 1) * each;
    }
  }

  PieceScan(const PieceScan&) = delete;
  PieceScan& operator=(const PieceScan&) = delete;
  ~PieceScan() { Finish(); }

  template <class Steps, class Prepare>
  void Start(Steps& steps, Prepare& prepare) {
    const std::size_t wanted = std::min(Workers(), pieces_.size());
    window_ = 2 * wanted + 2;
    for (std::size_t i = 0; i < wanted; ++i) {
      try {
        workers_.emplace_back([this, steps, prepare]() mutable { Work(steps, prepare); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }

  void Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  void PreludeDone() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      preludeDone_ = true;
    }
    changed_.notify_all();
  }

  // Scans pieces while the window allows; a piece scanned before the prelude was
  // done waits to be prepared, oldest first, before the next is scanned.
  template <class Steps, class Prepare>
  void Work(Steps& steps, Prepare& prepare) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] {
        return stopping_ || (preludeDone_ && !unprepared_.empty()) || CanScan() ||
               (next_ >= pieces_.size() && unprepared_.empty());
      });
      if (stopping_) return;
      std::size_t k;
      if (preludeDone_ && !unprepared_.empty()) {
        k = unprepared_.front();
        unprepared_.erase(unprepared_.begin());
      } else if (CanScan()) {
        k = next_++;
        lock.unlock();
        ScanPiece(pieces_[k], k == 0, steps);
        lock.lock();
        if (!preludeDone_) {
          unprepared_.push_back(k);
          continue;
        }
      } else {
        return;
      }
      lock.unlock();
      PrepareSafely(pieces_[k].list, prepare);
      lock.lock();
      pieces_[k].done = true;
      changed_.notify_all();
    }
  }

  bool CanScan() const { return next_ < pieces_.size() && next_ < consumed_ + window_; }

  // What fails here is left to the caller.
  template <class Preparer>
  static void PrepareSafely(EventList& list, Preparer& prepare) {
    try {
      prepare(list);
    } catch (...) {
      for (TagEvent& event : list.events) event.prepared = false;
    }
  }

  // The first piece begins where the caller stopped, with the true state; the
  // others at the line of the first Board tag of their first bytes, with the guess.
  template <class Steps>
  void ScanPiece(Piece& piece, bool first, Steps& steps) {
    piece.state = guess_;
    TagScanner scanner;
    HandOn<EventList> act(piece.list, piece.state, true);
    try {
      // Room for a game in about every kGameBytes, so that the list seldom grows.
      const long long bytes = piece.limit == TagScanner::kNoLimit ? each_ : piece.limit - piece.from;
      piece.list.events.reserve(static_cast<std::size_t>(std::max(bytes, 0LL) / kGameBytes));
      scanner.source.OpenAt(name_, piece.from);
      if (!first) {
        const std::string_view head = scanner.source.Buffered();
        const long long within = std::min<long long>(static_cast<long long>(head.size()) / 2,
                                                     piece.limit - piece.from);
        const std::size_t board =
            head.substr(0, static_cast<std::size_t>(std::max(within, 0LL))).find("\n[Board ");
        if (board != std::string_view::npos) scanner.source.Skip(board + 1);
      }
      piece.from = scanner.source.Position();
      for (int m = 0; !first && m < kMarks && piece.going && !scanner.AtEnd(); ++m) {
        const long long pause = scanner.source.Position() + kPause;
        if (pause >= piece.limit) break;
        piece.going = steps(scanner, piece.state, act, pause);
        if (piece.going && !scanner.AtEnd())
          piece.marks.push_back({scanner.source.Position(), piece.list.events.size(), piece.state});
      }
      if (piece.going && !scanner.AtEnd())
        piece.going = steps(scanner, piece.state, act, piece.limit);
      piece.ended = piece.going && scanner.AtEnd();
    } catch (...) {
      piece.failure = std::current_exception();
    }
    piece.end = scanner.source.Position();
  }

  // Waits for each piece in turn and applies its events from where the true
  // scan meets it.
  template <class Steps, class Same, class Apply>
  void Consume(State& state, Steps& steps, Same& same, Apply& apply) {
    TagScanner own;
    long long at = -1;  // where the true scan stands; -1 before the first piece
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      Piece& piece = Await(k);
      std::size_t from = 0;  // the piece's first event that is the true scan's
      bool taken = k == 0;
      for (std::size_t m = 0; !taken && m < piece.marks.size(); ++m) {
        const Mark& mark = piece.marks[m];
        if (mark.position < at) continue;
        if (!ScanOwn(own, at, state, steps, apply, mark.position)) return;
        if (at == mark.position && same(state, mark.state)) {
          taken = true;
          from = mark.events;
        }
      }
      if (taken) {
        ApplyAll(piece.list.events, apply, from);
        if (piece.failure) std::rethrow_exception(piece.failure);
        state = std::move(piece.state);
        at = piece.end;
        if (!piece.going || piece.ended) return;
      } else if (!ScanOwn(own, at, state, steps, apply, piece.limit)) {
        return;
      }
      Release(k);
    }
  }

  // The true scan, here, from `at` up to the first step beginning at `limit` or
  // beyond; false when it stopped or the file ended.
  template <class Steps, class Apply>
  bool ScanOwn(TagScanner& own, long long& at, State& state, Steps& steps, Apply& apply,
               long long limit) {
    if (!own.source.IsOpen() || own.source.Position() != at) own.source.OpenAt(name_, at);
    const bool going = ScanHere(state, steps, apply, limit, own);
    at = own.source.Position();
    return going && !own.AtEnd();
  }

  template <class Steps, class Apply>
  bool ScanHere(State& state, Steps& steps, Apply& apply, long long limit, TagScanner& scanner) {
    EventList list;
    HandOn<EventList> act(list, state, true);
    bool going = true;
    try {
      // In stretches, so that the events wait in a short list.
      while (going && !scanner.AtEnd() && scanner.source.Position() < limit)
        going = steps(scanner, state, act,
                      std::min(limit, scanner.source.Position() + kPieceSize / 16));
    } catch (...) {
      ApplyAll(list.events, apply);
      throw;
    }
    ApplyAll(list.events, apply);
    return going;
  }

  template <class Apply>
  static void ApplyAll(std::vector<TagEvent>& events, Apply& apply, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i) apply(events[i]);
    events.clear();
  }

  Piece& Await(std::size_t k) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this, k] { return pieces_[k].done; });
    return pieces_[k];
  }

  void Release(std::size_t k) {
    Piece spent;
    std::swap(spent, pieces_[k]);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      consumed_ = k + 1;
    }
    changed_.notify_all();
  }

  std::string name_;
  State guess_;
  long long each_ = 0;  // the bytes of a piece
  std::vector<Piece> pieces_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;      // the next piece to scan
  std::vector<std::size_t> unprepared_;  // scanned before the prelude was done
  std::size_t consumed_ = 0;  // pieces applied
  std::size_t window_ = 0;    // pieces scanned ahead of them at most
  bool stopping_ = false;
  bool preludeDone_ = false;
};

}  // namespace krokit
