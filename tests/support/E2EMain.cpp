#include "GlobalsGuard.h"
#include "OwnXServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

// The screen each end-to-end executable asks for (compiled into one main per size): room for the
// program's window at the largest scale its tests show it.
#ifndef LOOPLINE_E2E_SCREEN_WIDTH
#define LOOPLINE_E2E_SCREEN_WIDTH 1280
#define LOOPLINE_E2E_SCREEN_HEIGHT 1024
#endif

// GoogleTest's main for the end-to-end tests: the suites' own, on an X server of their own,
// whoever runs them (CTest, an IDE, a student by hand). Listing the tests needs no server.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalsGuard);
    std::unique_ptr<OwnXServer> server;
    if (!GTEST_FLAG_GET(list_tests)) {
        server = std::make_unique<OwnXServer>(LOOPLINE_E2E_SCREEN_WIDTH, LOOPLINE_E2E_SCREEN_HEIGHT);
        if (!server->error().empty()) {
            std::fprintf(stderr, "No X server of the tests' own: %s\n", server->error().c_str());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
