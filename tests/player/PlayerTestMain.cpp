#include <gtest/gtest.h>

#include <QApplication>

#include "platform/media/pipeline/MediaInit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no GStreamer and no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    discmenu::initialiseMedia(&argc, &argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
