// Work posted for a build without threads: it runs after the caller, in order, on the
// caller's thread, and a failing task does not stop the ones after it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/CrashReport.h"
#include "engine/services/SameThreadTasks.h"

namespace engine::services {
namespace {

TEST(SameThreadTasks, RunLaterInOrderOnTheSameThread) {
    SameThreadTasks::RunPending();
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    bool sameThread = true;
    SameThreadTasks::Post([&] { order.push_back(1); });
    SameThreadTasks::Post([&] {
        order.push_back(2);
        sameThread = std::this_thread::get_id() == caller;
        // Posted while running: waits for the next round, as a thread's next event would.
        SameThreadTasks::Post([&] { order.push_back(4); });
    });
    SameThreadTasks::Post([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty()) << "a task ran inside Post";
    EXPECT_EQ(SameThreadTasks::PendingCount(), 3);

    EXPECT_EQ(SameThreadTasks::RunPending(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(sameThread);
    EXPECT_EQ(SameThreadTasks::RunPending(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(SameThreadTasks::RunPending(), 0);
}

TEST(SameThreadTasks, AFailingTaskIsReportedAndTheNextRuns) {
    CrashReport::ClearForTests();
    bool after = false;
    SameThreadTasks::Post([] { throw std::runtime_error("task broke"); });
    SameThreadTasks::Post([&] { after = true; });
    EXPECT_EQ(SameThreadTasks::RunPending(), 2);
    EXPECT_TRUE(after);
    const auto entries = CrashReport::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries.back().text.find("task broke"), std::string::npos);
    EXPECT_EQ(entries.back().where, "same-thread task");
}

}  // namespace
}  // namespace engine::services
