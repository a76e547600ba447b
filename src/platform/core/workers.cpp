/*
 * Runs byte-string jobs in forked worker processes, or in this process when there are no workers.
 * The constructor forks the workers, each tied to the parent by two pipes, one for jobs and one
 * for results. Post only queues; Drain hands the best queued job to each idle worker, polls the
 * busy ones and calls `done` here with each result. Both directions use the same framing, a length
 * and then the bytes. A closed pipe is the only stop signal: the destructor closes the job pipes,
 * the workers see the end of input and exit, and the parent reaps them.
 */
#include "core/workers.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <thread>

#if !defined(__EMSCRIPTEN__) && defined(__unix__)
#define TIRA_FORK 1
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tira {

namespace {

#ifdef TIRA_FORK
// A pipe may accept only part of the data, so it loops until all n bytes are gone; a signal before
// any byte moved is just retried.
bool WriteAll(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        // Zero means the other end is closed, so an end in the middle of a message counts as a
        // failure too.
        if (r <= 0) return false;
        p += r;
        n -= std::size_t(r);
    }
    return true;
}

// A message: its length (8 bytes, this machine's order: both ends are the same program),
// then its bytes.
bool Send(int fd, const std::string& s) {
    const uint64_t n = s.size();
    // An empty string is a valid message: eight zero bytes and no body.
    return WriteAll(fd, &n, sizeof n) && WriteAll(fd, s.data(), s.size());
}

bool Receive(int fd, std::string& s) {
    uint64_t n = 0;
    if (!ReadAll(fd, &n, sizeof n)) return false;
    s.resize(std::size_t(n));
    return ReadAll(fd, s.data(), s.size());
}
#endif

}  // namespace

int WorkerPool::Cores() {
    // The library may return 0 when it cannot tell the number of cores.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

WorkerPool::WorkerPool(int workers, Work work) : work_(std::move(work)) {
    if (workers < 1) workers = Cores();
#ifdef TIRA_FORK
    if (workers > 1) StartWorkers(workers);
#endif
}

WorkerPool::~WorkerPool() {
    StopWorkers();
}

void WorkerPool::StartWorkers(int n) {
#ifdef TIRA_FORK
    // Text still buffered at the fork would be copied into each child and printed again by its own
    // flush.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < n; ++i) {
        int down[2], up[2];
        // Running out of pipes or processes is not an error: the pool keeps the workers it has,
        // and with none Drain runs the jobs here.
        if (::pipe(down) != 0) break;
        if (::pipe(up) != 0) {
            ::close(down[0]);
            ::close(down[1]);
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
            break;
        }
        if (pid == 0) {
            // The worker: only its own two pipe ends stay open, so a parent that goes away
            // shows as the end of its job pipe.
            for (const Worker& w : workers_) {
                ::close(w.toChild);
                ::close(w.fromChild);
            }
            ::close(down[1]);
            ::close(up[0]);
            std::string job;
            int code = 0;
            while (Receive(down[0], job)) {
                std::string result;
                try {
                    result = work_(job);
                } catch (...) {
                    // The worker exits without replying, so the parent reads the end of the result
                    // pipe and Drain throws.
                    code = 3;
                    break;
                }
                if (!Send(up[1], result)) break;
            }
            // _exit skips the stdio flush, so whatever the jobs printed has to go out here.
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(code);
        }
        ::close(down[0]);
        ::close(up[1]);
        Worker w;
        w.pid = int(pid);
        w.toChild = down[1];
        w.fromChild = up[0];
        workers_.push_back(std::move(w));
    }
    // A worker that dies must not take this process with it.
    ::signal(SIGPIPE, SIG_IGN);
#else
    (void)n;
#endif
}

void WorkerPool::StopWorkers() {
#ifdef TIRA_FORK
    // All job pipes close before the first wait, so the workers wind down side by side.
    for (Worker& w : workers_) ::close(w.toChild);
    for (Worker& w : workers_) {
        ::close(w.fromChild);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
#endif
    workers_.clear();
}

void WorkerPool::Post(std::string job, int priority, Done done) {
    queue_.push_back({std::move(job), priority, posted_++, std::move(done)});
}

bool WorkerPool::PopNext(Queued& out) {
    if (queue_.empty()) return false;
    auto it = std::min_element(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        // With (priority 1, order 0), (0, 1) and (0, 2) queued, order 1 goes first, then 2, then
        // 0.
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    out = std::move(*it);
    queue_.erase(it);
    return true;
}

void WorkerPool::Drain() {
    Queued q;
    if (workers_.empty()) {
        while (PopNext(q)) q.done(work_(q.job));
        return;
    }
#ifdef TIRA_FORK
    for (;;) {
        for (Worker& w : workers_) {
            // The busy test comes first because PopNext removes the job it returns.
            if (w.busy || !PopNext(q)) continue;
            if (!Send(w.toChild, q.job)) throw std::runtime_error("a worker process stopped");
            w.busy = true;
            w.done = std::move(q.done);
        }
        std::vector<pollfd> fds;
        std::vector<Worker*> who;
        for (Worker& w : workers_)
            if (w.busy) {
                fds.push_back({w.fromChild, POLLIN, 0});
                who.push_back(&w);
            }
        // Idle workers have just been offered the queue, so no busy worker means that the queue is
        // empty as well.
        if (fds.empty()) return;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A hang-up also leads to Receive, which then fails and reports the dead worker.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *who[i];
            std::string result;
            if (!Receive(w.fromChild, result))
                throw std::runtime_error("a worker process stopped in the middle of a job");
            // The worker is free again before `done` runs, and jobs that `done` posts are handed
            // out in the next round.
            w.busy = false;
            Done done = std::move(w.done);
            done(std::move(result));
        }
    }
#endif
}

}  // namespace tira
