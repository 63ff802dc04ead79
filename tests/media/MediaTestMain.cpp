#include <gtest/gtest.h>

#include "platform/media/pipeline/MediaInit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no GStreamer.
    if (!::testing::GTEST_FLAG(list_tests)) discmenu::initialiseMedia(&argc, &argv);
    return RUN_ALL_TESTS();
}
