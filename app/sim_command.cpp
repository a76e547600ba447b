// `tirachinas sim`: one level played headless from a script, printed as the event trace.
#include <cstdio>

#include "cli.h"
#include "scenes/level_sim.h"

namespace tira::cli {
namespace {

// Turns the options into one SimOptions, runs the level and maps the result to an exit status: 0
// when done, 1 for a failure, 2 by way of UsageError.
int RunSim(const Args& args) {
    SimOptions s;
    bool level = false;
    CommonOptions common;
    Options o(args);
    while (o.Next()) {
        if (common.Take(o)) continue;
        if (o.Name() == "--level") {
            s.level = o.Int(1, 1000000);
            // Records that the option was given, so the test after the loop does not depend on
            // what s.level starts with.
            level = true;
        } else if (o.Name() == "--until") {
            s.until = o.Float();
            if (!(s.until > 0)) throw UsageError{"option --until wants a time above 0"};
        } else if (o.Name() == "--shot") {
            SimAction a;
            std::string v = o.Value();
            if (!ParseShot(v, a))
                throw UsageError{"option --shot wants DX,DY or DX,DY,T (T at least 0), not '" + v +
                                 "'"};
            // Shots and boosts go into the same list, so it keeps their order on the command line.
            s.actions.push_back(a);
        } else if (o.Name() == "--boost") {
            SimAction a;
            a.kind = SimAction::Kind::Boost;
            a.boost = o.Int(1, 5);
            s.actions.push_back(a);
        } else if (o.Name() == "--no-confirm") {
            s.confirm = false;
        } else if (o.Name() == "--screenshot") {
            s.screenshot = o.Value();
        } else if (o.Name() == "--frame-stats") {
            s.frameStats = o.Value();
        } else if (o.Name() == "--size") {
            o.Size(s.width, s.height);
        } else {
            o.Unknown();
        }
    }
    if (!level) throw UsageError{"sim needs --level N"};
    s.contentDir = common.contentDir.value_or("");
    s.dataDir = common.dataDir;
    s.seed = common.seed;
    // A string_view need not end in a zero byte, so the line is written by its length and the
    // newline added separately.
    SimResult r = RunLevelSim(s, [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    });
    switch (r.status) {
        case SimResult::Status::ContentError:
            std::fprintf(stderr, "tirachinas: %s\n", r.error.c_str());
            return 1;
        case SimResult::Status::BadArguments:
            // Thrown and not printed here, so that Run adds the usage and returns 2, as for a bad
            // option.
            throw UsageError{r.error};
        case SimResult::Status::Completed:
            break;
    }
    // A level that was played to the end still counts as failed when its picture did.
    return r.pictureFailed ? 1 : 0;
}

const Registrar reg(
    {"sim",
     "sim --level N [--content DIR] [--data-dir DIR] [--seed S] [--until SECONDS] "
     "[--shot DX,DY[,T]]... [--boost K]... [--no-confirm] [--screenshot FILE [--size WxH]] "
     "[--frame-stats FILE]",
     RunSim});

}  // namespace
}  // namespace tira::cli
