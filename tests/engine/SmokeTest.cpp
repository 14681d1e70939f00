/*
 * Builds an empty world and runs one frame without further checks.
 */
#include "engine/testing/World.h"
#include <gtest/gtest.h>
TEST(Smoke, Frame) { engine::testing::World w; w.Frame(); }
