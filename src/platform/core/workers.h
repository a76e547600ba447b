// A pool of worker processes for independent jobs: each worker is a fork of this process
// that runs jobs one after another and sends back each result. With one worker, or where
// the platform cannot fork, jobs run in this process instead, in the order posted.
//
// Jobs and results are byte strings; a worker keeps whatever state `work` builds between
// jobs, so a job must not depend on which worker ran what before it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tira {

class WorkerPool {
public:
    using Work = std::function<std::string(const std::string& job)>;
    using Done = std::function<void(std::string result)>;

    // `workers` < 1: one per core. The workers start here, before any job is posted.
    WorkerPool(int workers, Work work);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job; lower `priority` goes first, then the order of posting. `done` runs in
    // this process (from Drain) and may post further jobs.
    void Post(std::string job, int priority, Done done);
    // Runs until no job is queued or running. Throws std::runtime_error when a worker dies.
    void Drain();

    int Workers() const { return int(workers_.size()) > 0 ? int(workers_.size()) : 1; }
    static int Cores();

private:
    struct Queued {
        std::string job;
        int priority;
        long order;
        Done done;
    };
    struct Worker {
        int pid = -1;
        int toChild = -1, fromChild = -1;
        bool busy = false;
        Done done;
    };
    bool PopNext(Queued& out);
    void StartWorkers(int n);
    void StopWorkers();

    Work work_;
    std::vector<Queued> queue_;
    long posted_ = 0;
    std::vector<Worker> workers_;  // empty: jobs run in this process
};

}  // namespace tira
