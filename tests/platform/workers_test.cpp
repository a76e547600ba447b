/*
 * Posts text jobs to a WorkerPool and checks what comes back once Drain returns. A job goes to the
 * handler, and the text it returns goes to the callback posted with it, which writes into the
 * test's own variables and may post again. Jobs can finish in any order across workers, so results
 * are matched by index, not by arrival.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/workers.h"

using namespace tira;

namespace {

std::string Square(const std::string& job) {
    const long n = std::stol(job);
    return std::to_string(n * n);
}

// Every job's result comes back to its own callback, follow-up jobs posted from a callback
// run too, and the figures do not depend on how many workers there are.
TEST(WorkerPool, ResultsReachTheirJobsWhateverTheWorkerCount) {
    for (int workers : {1, 2, 5}) {
        SCOPED_TRACE(workers);
        WorkerPool pool(workers, Square);
        std::vector<std::string> got(40);
        for (int i = 0; i < 20; ++i)
            pool.Post(std::to_string(i), i % 3, [&pool, &got, i](std::string r) {
                got[std::size_t(i)] = r;
                // For i = 3 the first result is "9", and the follow-up job "23" puts "529" in slot
                // 23; Drain has to wait for both rounds.
                pool.Post(std::to_string(i + 20), 0,
                          [&got, i](std::string r2) { got[std::size_t(i + 20)] = r2; });
            });
        pool.Drain();
        for (int i = 0; i < 40; ++i) EXPECT_EQ(got[std::size_t(i)], std::to_string(i * i)) << i;
        // A drained pool takes more work.
        std::string again;
        pool.Post("7", 0, [&again](std::string r) { again = r; });
        pool.Drain();
        EXPECT_EQ(again, "49");
    }
}

TEST(WorkerPool, InThisProcessJobsGoByPriorityThenOrderOfPosting) {
    std::vector<std::string> ran;
    WorkerPool pool(1, [&ran](const std::string& job) {
        ran.push_back(job);
        return job;
    });
    const std::pair<const char*, int> jobs[] = {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 0}, {"e", 1}};
    for (auto [job, priority] : jobs) pool.Post(job, priority, [](std::string) {});
    pool.Drain();
    // The lowest number goes first and ties keep posting order: d (0), b and e (1), a and c (2).
    EXPECT_EQ(ran, (std::vector<std::string>{"d", "b", "e", "a", "c"}));
}

TEST(WorkerPool, AWorkerThatDiesIsReportedNotWaitedFor) {
    WorkerPool pool(2, [](const std::string& job) {
        // _exit ends the whole process at once, so no result is ever sent back for this job.
        if (job == "die") ::_exit(9);
        return job;
    });
    ASSERT_EQ(pool.Workers(), 2);
    for (const char* job : {"a", "die", "b"}) pool.Post(job, 0, [](std::string) {});
    EXPECT_THROW(pool.Drain(), std::runtime_error);
}

}  // namespace
