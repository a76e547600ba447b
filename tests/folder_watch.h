// Who touches a folder while a run goes on. The folder is shared with every other program of
// the user, so a change in it alone does not say that the run made it: at each change the watch
// looks up the processes that have a file in it open, and tells this run's own (this process,
// one below it, or one that has this run's HOME) from the others.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tira::testutil {

class FolderWatch {
public:
    struct Seen {
        int changes = 0;       // batches of changes in the folder (or of its making)
        int unattributed = 0;  // of them, those with no process found holding anything there
        std::set<std::string> ours, others;  // "pid command" of the holders found
    };

    // `home`: the HOME of this run's processes.
    FolderWatch(std::filesystem::path folder, std::string home)
        : folder_(std::move(folder)), home_(std::move(home)) {}
    ~FolderWatch() { Stop(); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Start() {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) return false;
        Watch();
        watching_ = started_ = pthread_create(&thread_, nullptr, &FolderWatch::Main, this) == 0;
        return started_;
    }

    void Stop() {
        if (started_) {
            const char c = 0;
            (void)!write(stop_[1], &c, 1);
            pthread_join(thread_, nullptr);
            started_ = false;
        }
        for (int* fd : {&fd_, &stop_[0], &stop_[1]})
            if (*fd >= 0) close(*fd), *fd = -1;
    }

    Seen Report() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

    // Until `done` holds for what the watch has seen, it gave up, or `limit` is over: for tests
    // of it.
    template <class Done>
    Seen WaitUntil(Done done, std::chrono::seconds limit) const {
        std::unique_lock<std::mutex> lock(mutex_);
        seenChange_.wait_for(lock, limit, [&] { return done(seen_) || !watching_; });
        return seen_;
    }

    // Whether `pid` is this run's: this process, below it, or with this run's HOME.
    bool Ours(int pid) const {
        for (int p = pid; p > 1; p = Parent(p))
            if (p == int(getpid())) return true;
        std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
        std::string var;
        while (std::getline(in, var, '\0'))
            if (var == "HOME=" + home_) return true;
        return false;
    }

private:
    static void* Main(void* self) {
        static_cast<FolderWatch*>(self)->Loop();
        return nullptr;
    }

    // Each folder on the way down to ours while it exists, for the making of the next, then
    // ours. Top down: a folder made after its parent is watched is seen.
    void Watch() {
        constexpr uint32_t kInside = IN_OPEN | IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                     IN_MOVED_TO | IN_DELETE | IN_CLOSE_WRITE;
        std::filesystem::path p;
        for (auto it = folder_.begin(); it != folder_.end(); ++it) {
            p /= *it;
            std::error_code ec;
            if (!std::filesystem::is_directory(p, ec)) return;
            auto next = std::next(it);
            if (next == folder_.end()) {
                inside_ = inotify_add_watch(fd_, p.c_str(), kInside | IN_ONLYDIR);
            } else if (int wd =
                           inotify_add_watch(fd_, p.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
                       wd >= 0) {
                above_[wd] = next->string();
            }
        }
    }

    void Loop() {
        alignas(inotify_event) char buf[4096];
        // A holder may open its file a moment after the change that shows it (a game makes the
        // folder, then `.instance`): a change that shows none is looked at a few more times.
        using Clock = std::chrono::steady_clock;
        constexpr int kLooks = 20;
        constexpr auto kLookEvery = std::chrono::milliseconds(10);
        int looks = 0;  // left for the change in hand, while no holder is found
        Clock::time_point next;
        for (;;) {
            int wait = -1;
            if (looks > 0)
                wait = int(std::max<long>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now())
                           .count()));
            pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, wait) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[1].revents) break;
            bool relevant = false;
            for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
                for (char* at = buf; at < buf + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(at);
                    at += sizeof(inotify_event) + e->len;
                    if (e->wd == inside_) {
                        relevant |= e->len > 0;  // not the folder itself: Look reads it
                    } else if (auto it = above_.find(e->wd);
                               it != above_.end() && e->len && it->second == e->name) {
                        relevant = true;  // the folder, or one on the way to it, was made
                    }
                }
            if (relevant) {
                if (looks > 0) Unattributed();
                Watch();
                Changed();
                looks = kLooks;
            } else if (looks == 0 || Clock::now() < next) {
                continue;
            }
            next = Clock::now() + kLookEvery;
            if (Look())
                looks = 0;
            else if (--looks == 0)
                Unattributed();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (looks > 0) ++seen_.unattributed;
        watching_ = false;
        seenChange_.notify_all();
    }

    void Changed() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++seen_.changes;
    }
    void Unattributed() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++seen_.unattributed;
        seenChange_.notify_all();
    }

    // Every process with a file in the folder open: a game holds its data folder's
    // `.instance` for as long as it plays. A few milliseconds, so it is done before such a
    // holder is gone.
    bool Look() {
        const std::string inside = folder_.string() + "/";
        Seen found;
        if (DIR* proc = opendir("/proc")) {
            while (dirent* d = readdir(proc)) {
                const int pid = std::atoi(d->d_name);
                if (pid <= 0 || !Holds(pid, inside)) continue;
                (Ours(pid) ? found.ours : found.others).insert(Describe(pid));
            }
            closedir(proc);
        }
        if (found.ours.empty() && found.others.empty()) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.ours.insert(found.ours.begin(), found.ours.end());
        seen_.others.insert(found.others.begin(), found.others.end());
        seenChange_.notify_all();
        return true;
    }

    static bool Holds(int pid, const std::string& inside) {
        const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
        DIR* dir = opendir(fds.c_str());
        if (!dir) return false;
        bool holds = false;
        char target[4096];
        while (dirent* d = readdir(dir)) {
            if (d->d_name[0] == '.') continue;
            const ssize_t n = readlink((fds + "/" + d->d_name).c_str(), target, sizeof target);
            if (n > 0 &&
                std::string_view(target, std::size_t(n)).substr(0, inside.size()) == inside) {
                holds = true;
                break;
            }
        }
        closedir(dir);
        return holds;
    }

    static int Parent(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // "pid (command) state ppid ...": the command may hold spaces and brackets.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        return ppid;
    }

    static std::string Describe(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
        std::string out = std::to_string(pid), arg;
        for (int i = 0; i < 4 && std::getline(in, arg, '\0'); ++i) out += " " + arg;
        return out;
    }

    std::filesystem::path folder_;
    std::string home_;
    int fd_ = -1, stop_[2] = {-1, -1};
    int inside_ = -1;
    std::map<int, std::string> above_;  // watch -> the name on the way to ours it waits for
    pthread_t thread_{};
    bool started_ = false;   // the owner's: a thread to stop
    bool watching_ = false;  // under mutex_: the thread still looks
    mutable std::mutex mutex_;
    mutable std::condition_variable seenChange_;
    Seen seen_;
};

}  // namespace tira::testutil
