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
#include <functional>
#include <mutex>
#include <system_error>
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
  // The same, with prelude() run here first while the producer starts. Where no
  // thread can be started (a limit on processes), everything runs here, in the
  // same order.
  template <class Produce, class Prelude, class Apply>
  static void Run(Produce&& produce, Prelude&& prelude, Apply&& apply) {
    EventPipe pipe;
    std::thread producer;
    try {
      producer = std::thread([&pipe, &produce] { pipe.Produce(produce); });
    } catch (const std::system_error&) {
      RunHere(produce, prelude, apply);
      return;
    }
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
  template <class Produce, class Prelude, class Apply>
  static void RunHere(Produce& produce, Prelude& prelude, Apply& apply) {
    prelude();
    EventPipe pipe;
    pipe.here_ = [&apply](Event& event) { apply(event); };
    Emitter emitter(pipe);
    std::exception_ptr failure;
    try {
      produce(emitter);
    } catch (...) {
      if (pipe.applyFailed_) throw;
      failure = std::current_exception();
    }
    emitter.Hand();  // the events before the producer's failure, if any
    if (failure) std::rethrow_exception(failure);
  }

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
    if (here_) {
      try {
        for (std::size_t i = 0; i < count; ++i) here_(events[i]);
      } catch (...) {
        applyFailed_ = true;
        throw;
      }
      return;
    }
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
  // Without a thread: each batch applied as it is handed over.
  std::function<void(Event&)> here_;
  bool applyFailed_ = false;
};

}  // namespace krokit
