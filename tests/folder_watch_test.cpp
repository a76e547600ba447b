// The test run's watch on the user's real data folder tells its own processes from other
// programs that use the folder at the same time.
#include "folder_watch.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include "temp_dir.h"

namespace tira::testutil {
namespace {

// A program that makes `folder` and holds a lock on `folder`/.instance, as a game does, until
// `go` closes; `detached`: not below this process. `ready` gets a line once it holds it.
pid_t Holder(const std::string& folder, const std::string& home, bool detached, int ready, int go) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(ready, 1);
    if (go == 4)
        fcntl(go, F_SETFD, 0);
    else
        dup2(go, 4);
    setenv("HOME", home.c_str(), 1);
    const char* hold =
        "mkdir -p \"$1\" && exec flock \"$1/.instance\" sh -c 'echo ready && read x <&4'";
    const std::string script = detached ? std::string("(") + hold + ") &" : hold;
    execl("/bin/sh", "sh", "-c", script.c_str(), "sh", folder.c_str(), (char*)nullptr);
    _exit(127);
}

TEST(FolderWatch, TellsTheRunsOwnProcessesFromOtherPrograms) {
    const std::string runHome = "/nonexistent/run-home";
    struct Case {
        const char* who;
        bool detached;
        const char* home;
        bool ours;
    } cases[] = {
        {"a process below this one", false, "/nonexistent/other", true},
        {"a process with the run's HOME", true, runHome.c_str(), true},
        {"another program", true, "/nonexistent/other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        TempDir dir;
        const std::string folder = dir.File("share/tirachinas");  // made after the watch starts
        FolderWatch watch(folder, runHome);
        ASSERT_TRUE(watch.Start());
        int ready[2], go[2];
        ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);  // the holder keeps only its own ends
        ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
        const pid_t sh = Holder(folder, c.home, c.detached, ready[1], go[0]);
        close(ready[1]);
        close(go[0]);
        char line[8] = {};
        ASSERT_EQ(read(ready[0], line, 6), 6) << "the holder did not start";
        // One more change while it surely holds the file.
        ASSERT_EQ(mkdir((folder + "/poke").c_str(), 0755), 0);
        FolderWatch::Seen seen = watch.WaitUntil(
            [](const FolderWatch::Seen& s) { return !s.ours.empty() || !s.others.empty(); },
            std::chrono::seconds(30));
        close(go[1]);
        close(ready[0]);
        int status = 0;
        waitpid(sh, &status, 0);
        watch.Stop();
        EXPECT_GE(seen.changes, 1);
        // The holder, and perhaps the shell it runs, which keeps the file open too.
        EXPECT_EQ(seen.ours.empty(), !c.ours);
        EXPECT_EQ(seen.others.empty(), c.ours);
    }
}

}  // namespace
}  // namespace tira::testutil
