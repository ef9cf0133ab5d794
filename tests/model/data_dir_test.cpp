/*
 * Checks that Set drops a trailing slash and that File joins names with exactly one slash, then
 * restores the build directory.
 */
#include <gtest/gtest.h>

#include "model/data_dir.h"

TEST(DataDir, JoinsNamesWithOneSeparator) {
    DataDir::Set("/opt/marbolt/");
    EXPECT_EQ(DataDir::Get(), "/opt/marbolt");
    EXPECT_EQ(DataDir::File("/images/ic_line.png"), "/opt/marbolt/images/ic_line.png");
    EXPECT_EQ(DataDir::File("camera.zkv"), "/opt/marbolt/camera.zkv");
    DataDir::Set(MARBOLT_BUILD_DIR);
}
