// Every test runs headless, however it is started (ctest, the binary by hand, a debugger):
// no display, no sound card, the software renderer. And away from the user's own data: HOME
// is a fresh folder of the run, and a run that creates or changes anything in the user's real
// data folder fails. Other programs may use that folder meanwhile: a change that only another
// program, seen holding the folder open, can have made is told and does not fail the run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "folder_watch.h"
#include "platform/storage/datadir.h"

namespace {

namespace fs = std::filesystem;

// The folder the game would use for this user (as SDL's per-user path has it on Linux).
fs::path RealDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "tirachinas";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/root") / ".local/share/tirachinas";
}

// What is there: each entry's kind, size and change time.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return out;
    auto describe = [](const struct stat& s) {
        return std::to_string(s.st_mode) + " " + std::to_string(s.st_size) + " " +
               std::to_string(s.st_mtim.tv_sec) + "." + std::to_string(s.st_mtim.tv_nsec);
    };
    out["."] = describe(st);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (::lstat(it->path().c_str(), &st) == 0)
            out[fs::relative(it->path(), folder).string()] = describe(st);
    }
    return out;
}

class UserDataGuard : public ::testing::Environment {
public:
    UserDataGuard() : real_(RealDataFolder()), before_(Snapshot(real_)) {
        std::string pattern = (fs::temp_directory_path() / "tira-home-XXXXXX").string();
        if (mkdtemp(pattern.data())) home_ = pattern;
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    void SetUp() override {
        watch_ = std::make_unique<tira::testutil::FolderWatch>(real_, home_);
        if (!watch_->Start()) watch_.reset();  // then any change fails the run, as it may be ours
    }
    void TearDown() override {
        std::error_code ec;
        if (!home_.empty()) fs::remove_all(home_, ec);
        tira::testutil::FolderWatch::Seen seen;
        if (watch_) {
            watch_->Stop();
            seen = watch_->Report();
        }
        std::map<std::string, std::string> after = Snapshot(real_);
        if (after == before_) return;
        std::string changed;
        for (const auto& [name, what] : after)
            if (before_.find(name) == before_.end() || before_.at(name) != what)
                changed += " " + name;
        for (const auto& [name, what] : before_)
            if (after.find(name) == after.end()) changed += " " + name + " (removed)";
        std::string holders;
        for (const std::string& p : seen.ours) holders += "\n  this run's: " + p;
        for (const std::string& p : seen.others) holders += "\n  another program: " + p;
        if (seen.ours.empty() && !seen.others.empty()) {
            std::fprintf(stderr, "note: another program changed %s meanwhile:%s%s\n", real_.c_str(),
                         changed.c_str(), holders.c_str());
            return;
        }
        ADD_FAILURE() << "the run created or changed the user's real data folder " << real_.string()
                      << ":" << changed << " ("
                      << (watch_ ? std::to_string(seen.changes) + " changes seen, " +
                                       std::to_string(seen.unattributed) +
                                       " with no program holding the folder"
                                 : std::string("not watched"))
                      << ")" << holders;
    }
    const fs::path& Real() const { return real_; }
    const std::string& Home() const { return home_; }

private:
    fs::path real_;
    std::map<std::string, std::string> before_;
    std::string home_;
    std::unique_ptr<tira::testutil::FolderWatch> watch_;
};

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        guard = new UserDataGuard;  // gtest owns it
        ::testing::AddGlobalTestEnvironment(guard);
    }
    UserDataGuard* guard = nullptr;
} g_headless;

TEST(TestEnvironment, TheUserDataFolderIsOneOfTheRunsOwn) {
    ASSERT_FALSE(g_headless.guard->Home().empty());
    tira::paths::SetDataDir("");  // the platform's folder for this user, as the game finds it
    const std::string data = tira::paths::DataDirSetting();
    EXPECT_EQ(data.rfind(g_headless.guard->Home() + "/", 0), 0u) << data;
    EXPECT_NE(fs::path(data), g_headless.guard->Real());
}

}  // namespace
