// The hand-over between a producer thread and its caller: order, bounded
// batches, and a failure on either side.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/pipeline.h"
#include "common/runerror.h"

namespace krokit {
namespace {

using Pipe = EventPipe<int>;

TEST(EventPipeTest, EventsArriveInOrderThenTheProducersFailure) {
  struct Case {
    const char* name;
    int events;
    bool producerFails;
  } cases[] = {{"none", 0, false}, {"one", 1, false}, {"many batches", 100000, false},
               {"failure after many", 5000, true}, {"failure first", 0, true}};
  for (const Case& c : cases) {
    std::vector<int> seen;
    bool failed = false;
    try {
      Pipe::Run(
          [&c](Pipe::Emitter& emitter) {
            for (int i = 0; i < c.events; ++i) emitter.Next() = i;
            if (c.producerFails) Fail(kReadPastEnd, "read", "x.pbn");
          },
          [&seen](int& event) { seen.push_back(event); });
    } catch (const RunError& error) {
      failed = true;
      EXPECT_EQ(error.code(), kReadPastEnd) << c.name;
    }
    EXPECT_EQ(failed, c.producerFails) << c.name;
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.events)) << c.name;
    for (int i = 0; i < c.events; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i) << c.name;
  }
}

// A caller that fails stops a producer that would go on for ever.
TEST(EventPipeTest, TheCallersFailureStopsTheProducer) {
  int applied = 0;
  EXPECT_THROW(Pipe::Run(
                   [](Pipe::Emitter& emitter) {
                     for (int i = 0;; ++i) emitter.Next() = i;
                   },
                   [&applied](int&) {
                     if (++applied == 1000) Fail(kWriteFailed, "write", "results.res");
                   }),
               RunError);
  EXPECT_EQ(applied, 1000);
}

}  // namespace
}  // namespace krokit
