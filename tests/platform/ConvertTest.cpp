#include <gtest/gtest.h>

#include "Convert.h"

TEST(Convert, Placeholder) { EXPECT_EQ(platform::IntToStr(-5), "-5"); }
