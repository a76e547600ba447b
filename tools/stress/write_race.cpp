// Concurrent writers and a killer on one data folder: several processes save the profile and
// the preferences as fast as they can while SIGKILL stops each at a random moment. After
// every round both files must hold a whole, readable content. Prints the rounds and the files
// lost (missing, empty or unreadable), which must be 0.
//
//   tirachinas_write_race [ROUNDS] [WRITERS]     (default 500 rounds, 3 writers)
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/datadir.h"
#include "platform/storage/files.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "platform/storage/prefs_text.h"
#include "profile/datos_a_guardar.h"

using namespace tira;

namespace {

[[noreturn]] void Writer(int id, const std::string& dir) {
    paths::SetDataDir(dir);
    log::Capture quiet;  // a writer that loses the lock race says so; not this tool's news
    Prefs prefs(dir + "/preferences.txt");
    profile::DatosAGuardar d;
    for (int i = 0;; ++i) {
        d.coins = id * 1000000 + i;
        d.cantidad1 = i;
        profile::WriteSaveFile(profile::SavePath(), d);
        prefs.SetInt("Niveles" + std::to_string(id), i);
        prefs.SetInt("Niveles" + std::to_string(id) + "scorestart", i * 100);
        prefs.Flush();
    }
}

// "" when the file holds a whole content, else what is wrong.
std::string CheckSave(const std::string& path) {
    std::string bytes;
    files::ReadResult r = files::ReadFile(path, bytes);
    if (r.status != files::ReadStatus::Ok) return "cannot read: " + r.error;
    if (bytes.empty()) return "empty";
    std::string why;
    if (!profile::ReadDatos(bytes, &why)) return "damaged: " + why;
    return {};
}

std::string CheckPrefs(const std::string& path) {
    std::string text;
    files::ReadResult r = files::ReadFile(path, text);
    if (r.status != files::ReadStatus::Ok) return "cannot read: " + r.error;
    prefs_text::Values values;
    if (!prefs_text::Parse(text, values)) return "a line cannot be read";
    if (values.empty()) return "no values";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    const int writers = argc > 2 ? std::atoi(argv[2]) : 3;
    std::string pattern = (std::filesystem::temp_directory_path() / "tira-race-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string dir = pattern;
    paths::SetDataDir(dir);
    std::mt19937 random(12122);
    int lost = 0, savesLost = 0, prefsLost = 0;
    std::size_t leftovers = 0;
    {
        // The good data every round starts from.
        log::Capture quiet;
        profile::DatosAGuardar first;
        first.coins = 1;
        profile::WriteSaveFile(profile::SavePath(), first);
        Prefs p(dir + "/preferences.txt");
        p.SetInt("Niveles1", 1);
    }
    for (int round = 0; round < rounds; ++round) {
        std::vector<pid_t> pids;
        for (int w = 0; w < writers; ++w) {
            pid_t pid = fork();
            if (pid == 0) Writer(w + 1, dir);
            pids.push_back(pid);
        }
        // Each writer dies at its own moment, most often in the middle of a write.
        std::vector<int> at(pids.size());
        for (int& t : at) t = int(random() % 30000);  // microseconds
        int now = 0;
        for (std::size_t k = 0; k < pids.size(); ++k) {
            std::size_t next = 0;
            for (std::size_t j = 1; j < at.size(); ++j)
                if (at[j] < at[next]) next = j;
            ::usleep(useconds_t(at[next] - now));
            now = at[next];
            ::kill(pids[next], SIGKILL);
            at[next] = 1 << 30;
        }
        for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
        std::string s = CheckSave(profile::SavePath());
        std::string p = CheckPrefs(dir + "/preferences.txt");
        if (!s.empty()) std::printf("round %d: 12122.yin %s\n", round, s.c_str());
        if (!p.empty()) std::printf("round %d: preferences.txt %s\n", round, p.c_str());
        savesLost += !s.empty();
        prefsLost += !p.empty();
        lost += !s.empty() + !p.empty();
        std::size_t temps = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            temps += e.path().filename().string().find(".tmp-") != std::string::npos;
        leftovers = std::max(leftovers, temps);
    }
    std::printf(
        "write race: %d rounds of %d writers killed at random moments; files lost: %d "
        "(12122.yin %d, preferences.txt %d); most temporary files left at once by the killed: "
        "%zu\n",
        rounds, writers, lost, savesLost, prefsLost, leftovers);
    std::filesystem::remove_all(dir);
    return lost == 0 ? 0 : 1;
}
