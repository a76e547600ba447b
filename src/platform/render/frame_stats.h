// Frame statistics of a run that anyone can read: how long frames took, what they drew and
// uploaded, and the memory the process took at its peak. One JSON object:
//   {"frames", "drawn_frames", "seconds", "fps", "frame_ms": {"p50", "p95", "p99"},
//    "work_ms": {...}, "rasterised", "uploads", "rasterised_per_frame", "uploads_per_frame",
//    "draw_calls_per_frame", "atlas_resets", "peak_rss_mb"}
// frame_ms is from one frame's start to the next; work_ms leaves out the pacing's sleep.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace tira {

class RenderSystem;

class FrameStats : public System {
public:
    explicit FrameStats(const RenderSystem& render) : render_(render) {}

    // Every `seconds` of wall time, a line "frame-stats {...}" on standard output covering
    // that stretch (the browser's console); 0: never.
    double printEvery = 0;

    // The pacing slept this long in the frame now ending: not work.
    void Idle(double seconds) { idle_ += seconds; }
    void EndFrame() override;
    int Order() const override { return 2000; }  // after drawing has been counted

    int Frames() const { return int(frameMs_.size()); }
    std::string Json() const;
    // Writes Json() to `file`; false (logged) when it cannot.
    bool Write(const std::string& file) const;
    void Reset();

    // The most memory the process has held, in MB (the wasm heap in the browser).
    static double PeakResidentMb();

private:
    using Clock = std::chrono::steady_clock;
    const RenderSystem& render_;
    bool started_ = false;
    Clock::time_point last_, lastPrint_;
    double idle_ = 0;
    std::vector<float> frameMs_, workMs_;
    RenderStats prev_{};
    bool havePrev_ = false;
    int64_t drawn_ = 0, rasterised_ = 0, uploads_ = 0, drawCalls_ = 0, resets_ = 0;
};

}  // namespace tira
