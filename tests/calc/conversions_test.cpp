#include <gtest/gtest.h>

#include "convert.h"

namespace skarnel {
namespace {

TEST(FloatToStr, WorkedExamplesWithComma) {
  const FormatSettings comma{U','};
  EXPECT_EQ(FloatToStr(8.26, comma), "8,26");
  EXPECT_EQ(FloatToStr(1234567890123456.0, comma), "1,23456789012346E15");
}

}  // namespace
}  // namespace skarnel
