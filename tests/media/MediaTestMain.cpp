#include <gtest/gtest.h>

#include "MediaInit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    discmenu::initialiseMedia(&argc, &argv);
    return RUN_ALL_TESTS();
}
