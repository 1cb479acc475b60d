#include "GlobalsGuard.h"

#include <gtest/gtest.h>

// GoogleTest's own main, with every test's globals put back as the test found them.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalsGuard);
    return RUN_ALL_TESTS();
}
