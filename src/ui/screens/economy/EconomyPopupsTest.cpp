/*
 * Holds a single empty test, which passes whenever the program builds.
 */
#include <gtest/gtest.h>
TEST(EconomyPopupsBuild, Placeholder) {}
