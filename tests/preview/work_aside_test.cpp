#include "preview/work_aside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace preview {
namespace {

// Released work runs once, on a thread of its own, and is done when finish()
// returns; asking again runs nothing more.
TEST(WorkAsideTest, ReleasedWorkRunsOnceOnItsOwnThreadAndIsDoneByFinish) {
    std::atomic<int> runs = 0;
    std::thread::id ranOn;
    WorkAside aside([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    aside.release();
    aside.release();
    aside.finish();
    EXPECT_EQ(runs, 1);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    aside.finish();
    EXPECT_EQ(runs, 1);
}

// Work never released (the toolkit could not start) is dropped, whether
// finished by hand or by the object going; released too late, it stays so.
TEST(WorkAsideTest, WorkNeverReleasedIsDropped) {
    std::atomic<int> runs = 0;
    {
        WorkAside goes([&] { ++runs; });
    }
    WorkAside finished([&] { ++runs; });
    finished.finish();
    finished.release();
    finished.finish();
    EXPECT_EQ(runs, 0);
}

// Released without finish(), the object's end waits for the work, which
// sees everything its owner set before the release.
TEST(WorkAsideTest, TheEndWaitsForReleasedWork) {
    int seen = 0;
    int given = 0;
    {
        WorkAside aside([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            seen = given;
        });
        given = 7;
        aside.release();
    }
    EXPECT_EQ(seen, 7);
}

}  // namespace
}  // namespace preview
