#pragma once
// A producer on a thread of its own handing events to the caller in order, in
// batches, so that reading a file and acting on what it holds use two cores.
// Memory stays bounded: the producer waits while kMaxBatches are not yet taken.
// An exception of the producer reaches the caller after the events before it;
// one of the caller's stops the producer at its next hand-over.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace krokit {

template <class Event>
class EventPipe {
 public:
  // The producer's side: the next event to fill in (it may hold an earlier
  // event's values, whose room is used again).
  class Emitter {
   public:
    Event& Next() {
      if (count_ == batch_.size()) Hand();
      return batch_[count_++];
    }

   private:
    friend class EventPipe;
    explicit Emitter(EventPipe& pipe) : pipe_(pipe), batch_(kBatchSize) {}
    void Hand() {
      pipe_.Hand(batch_, count_);
      count_ = 0;
    }
    EventPipe& pipe_;
    std::vector<Event> batch_;
    std::size_t count_ = 0;
  };

  // Runs produce(Emitter&) on a thread and apply(Event&) here for every event,
  // in order; returns when both are done. What apply leaves in an event is the
  // producer's to overwrite.
  template <class Produce, class Apply>
  static void Run(Produce&& produce, Apply&& apply) {
    Run(produce, [] {}, apply);
  }
  // The same, with prelude() run here first while the producer starts.
  template <class Produce, class Prelude, class Apply>
  static void Run(Produce&& produce, Prelude&& prelude, Apply&& apply) {
    EventPipe pipe;
    std::thread producer([&pipe, &produce] { pipe.Produce(produce); });
    try {
      prelude();
      pipe.Consume(apply);
    } catch (...) {
      pipe.Stop();
      producer.join();
      throw;
    }
    producer.join();
    if (pipe.error_) std::rethrow_exception(pipe.error_);
  }

 private:
  static constexpr std::size_t kBatchSize = 256;
  static constexpr std::size_t kMaxBatches = 8;
  struct Stopped {};
  struct Batch {
    std::vector<Event> events;
    std::size_t count = 0;
  };

  template <class Producer>
  void Produce(Producer& produce) {
    Emitter emitter(*this);
    try {
      produce(emitter);
      emitter.Hand();
    } catch (const Stopped&) {
      // The caller stopped taking events.
    } catch (...) {
      try {
        emitter.Hand();
      } catch (const Stopped&) {
      }
      error_ = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }

  // Passes the first `count` events on and gives the emitter a batch to fill.
  void Hand(std::vector<Event>& events, std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return full_.size() < kMaxBatches || stopped_; });
    if (stopped_) throw Stopped();
    full_.push_back(Batch{std::move(events), count});
    if (spare_.empty()) {
      events.assign(kBatchSize, Event());
    } else {
      events = std::move(spare_.back());
      spare_.pop_back();
    }
    changed_.notify_all();
  }

  template <class Applier>
  void Consume(Applier& apply) {
    for (;;) {
      Batch batch;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !full_.empty() || done_; });
        if (full_.empty()) return;
        batch = std::move(full_.front());
        full_.pop_front();
        changed_.notify_all();
      }
      for (std::size_t i = 0; i < batch.count; ++i) apply(batch.events[i]);
      std::lock_guard<std::mutex> lock(mutex_);
      spare_.push_back(std::move(batch.events));
    }
  }

  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> full_;
  std::vector<std::vector<Event>> spare_;
  bool done_ = false;
  bool stopped_ = false;
  std::exception_ptr error_;
};

}  // namespace krokit
