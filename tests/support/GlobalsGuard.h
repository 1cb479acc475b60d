#pragma once

#include <gtest/gtest.h>

// Puts the scene's globals (sceneRegistry, the handles, the selection) back as each test found
// them, whatever the test did or how it ended. Objects a test destroys stay in the registry by
// design; without this a later test in the same process would draw them. Installed by the
// suites' main, so that a whole suite runs in one process, shuffled and repeated, as an IDE
// runs it.
class GlobalsGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
};
