#include "common/dos/console.h"

#include <gtest/gtest.h>

namespace krokit {
namespace {

// An empty text (a default string_view holds a null pointer) writes nothing.
TEST(ConsoleTest, EmptyTextsWriteNothingButTheLineEnd) {
  ::testing::internal::CaptureStdout();
  Write(std::string_view());
  WriteLine();
  WriteLine("Board 2");
  FlushConsole();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nBoard 2\n");
}

}  // namespace
}  // namespace krokit
