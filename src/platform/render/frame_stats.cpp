/*
 * Collects frame timings and drawing counts and reports them as one JSON object. EndFrame() adds
 * the growth of the renderer's counters to running sums and stores the time since its previous
 * call, with and without the time passed to Idle(). Json() turns samples and sums into averages
 * and percentiles, for the periodic printed line and for Write(). Idle() has to come before the
 * EndFrame() that closes the same frame.
 */
#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/render/render_system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#else
#include <sys/resource.h>
#endif

namespace tira {

namespace {

// Takes a copy because it sorts. The index is the nearest rank: ten samples at q 0.95 give 0.95 *
// 9 + 0.5 = 9.05, hence the last one; an empty list gives 0.
double Percentile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = std::size_t(q * double(v.size() - 1) + 0.5);
    return double(v[std::min(i, v.size() - 1)]);
}

}  // namespace

double FrameStats::PeakResidentMb() {
#ifdef __EMSCRIPTEN__
    // The wasm heap does not shrink, so its present size is also its peak.
    return double(emscripten_get_heap_size()) / (1024.0 * 1024.0);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
}

void FrameStats::EndFrame() {
    const Clock::time_point now = Clock::now();
    if (const RenderStats* r = render_.Stats()) {
        // The counters are the renderer's totals; a frame adds what grew since the last.
        if (havePrev_ && r->framesDrawn >= prev_.framesDrawn) {
            const int64_t drawn = r->framesDrawn - prev_.framesDrawn;
            drawn_ += drawn;
            rasterised_ += r->rasterised - prev_.rasterised;
            uploads_ += r->uploads - prev_.uploads;
            resets_ += r->atlasResets - prev_.atlasResets;
            // drawCalls is the latest frame's own count, not a total, so it is added whole,
            // provided something was drawn since the last call.
            if (drawn > 0) drawCalls_ += r->drawCalls;
        } else {
            // First sight of this renderer, or its count went backwards: its totals so far are all
            // new.
            drawn_ += r->framesDrawn;
            rasterised_ += r->rasterised;
            uploads_ += r->uploads;
            resets_ += r->atlasResets;
            if (r->framesDrawn > 0) drawCalls_ += r->drawCalls;
        }
        prev_ = *r;
        havePrev_ = true;
    } else {
        havePrev_ = false;  // another renderer may come
    }
    if (started_) {
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        frameMs_.push_back(float(ms));
        // A 16 ms frame that slept 0.010 s counts as 6 ms of work; a sleep reported longer than
        // the frame gives 0.
        workMs_.push_back(float(std::max(0.0, ms - idle_ * 1000.0)));
    } else {
        // The first call has no earlier frame to measure from, so it stores no sample.
        started_ = true;
        lastPrint_ = now;
    }
    idle_ = 0;
    last_ = now;
    if (printEvery > 0 && std::chrono::duration<double>(now - lastPrint_).count() >= printEvery) {
        std::printf("frame-stats %s\n", Json().c_str());
        std::fflush(stdout);
        Reset();
        lastPrint_ = now;
    }
}

void FrameStats::Reset() {
    frameMs_.clear();
    workMs_.clear();
    // The clocks and prev_ stay, so the next frame is measured without a gap.
    drawn_ = rasterised_ = uploads_ = drawCalls_ = resets_ = 0;
}

std::string FrameStats::Json() const {
    double seconds = 0;
    for (float f : frameMs_) seconds += double(f) / 1000.0;
    const double frames = double(frameMs_.size());
    const double per = frames > 0 ? 1.0 / frames : 0;
    // Draw calls are averaged over the frames that drew, the other averages over all frames.
    const double perDrawn = drawn_ > 0 ? 1.0 / double(drawn_) : 0;
    char buf[768];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%d,\"drawn_frames\":%lld,\"seconds\":%.3f,\"fps\":%.1f,"
                  "\"frame_ms\":{\"p50\":%.2f,\"p95\":%.2f,\"p99\":%.2f},"
                  "\"work_ms\":{\"p50\":%.2f,\"p95\":%.2f,\"p99\":%.2f},"
                  "\"rasterised\":%lld,\"uploads\":%lld,\"rasterised_per_frame\":%.3f,"
                  "\"uploads_per_frame\":%.3f,\"draw_calls_per_frame\":%.1f,\"atlas_resets\":%lld,"
                  "\"peak_rss_mb\":%.1f}",
                  int(frameMs_.size()), (long long)drawn_, seconds,
                  seconds > 0 ? frames / seconds : 0.0, Percentile(frameMs_, 0.5),
                  Percentile(frameMs_, 0.95), Percentile(frameMs_, 0.99), Percentile(workMs_, 0.5),
                  Percentile(workMs_, 0.95), Percentile(workMs_, 0.99), (long long)rasterised_,
                  (long long)uploads_, double(rasterised_) * per, double(uploads_) * per,
                  double(drawCalls_) * perDrawn, (long long)resets_, PeakResidentMb());
    return buf;
}

bool FrameStats::Write(const std::string& file) const {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        log::Error("frame statistics: cannot write %s", file.c_str());
        return false;
    }
    const std::string j = Json();
    bool ok = std::fputs(j.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
    // fclose stands first so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) log::Error("frame statistics: cannot write %s", file.c_str());
    return ok;
}

}  // namespace tira
