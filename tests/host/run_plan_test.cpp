#include "host/shared/run_plan.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

// File names come from the command line; the lines about them show control bytes escaped.
TEST(RunPlanTest, AFileTheRunEndedTooEarlyForIsNamedEscaped) {
    zdtest::LogCapture log;
    host::TimedFiles files({{2.0, "shot\x1b[2J.png"}, {1.0, "early.png"}}, "SCREENSHOT");
    int written = 0;
    files.writeDue(1.0, [&](const host::TimedFile&) { return ++written > 0; });
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(files.finish(1.5));
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "SCREENSHOT: shot\\x1b[2J.png not saved: the run ended at 1.500 s, before 2.000 s"});
}

}  // namespace
