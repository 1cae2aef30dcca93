/*
 * Registers a single empty test, which passes without checking anything.
 */
#include <gtest/gtest.h>
TEST(x, y) {}
