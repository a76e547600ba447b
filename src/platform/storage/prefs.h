// The preferences store: ints and floats by key that survive a normal exit and a crash alike.
// Kept as a small text file in the data folder, rewritten whole (atomically, flushed to disk)
// at the end of a frame that changed it. A flush to disk takes milliseconds, so while values
// change every frame (a slider being dragged) the writes are spaced kWriteGap apart.
#pragma once

#include <string>
#include <string_view>

#include "core/engine.h"
#include "storage/prefs_text.h"

namespace tira {

class Prefs : public System {
public:
    using Value = prefs_text::Value;
    using Values = prefs_text::Values;

    // In memory only: nothing is read or written (tests, tools).
    Prefs();
    // Backed by the file at `path`: reads it now. Lines that cannot be read are left out (and
    // logged, the original file copied aside); a file that cannot be read at all is left as
    // it is and the store stays in memory for this run.
    explicit Prefs(std::string path);
    // Writes what is left unwritten.
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // DataDir() + "/preferences.txt".
    static std::string DefaultPath();

    // A missing key, or one that holds the other type, reads 0.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // Writes now if anything changed; false if the write failed (logged, kept for a retry).
    bool Flush();
    bool Dirty() const { return dirty_; }
    const std::string& Path() const { return path_; }
    const Values& All() const { return values_; }

    // System: at most one write per frame, and kWriteGap seconds (real time) between writes.
    void EndFrame() override;
    static constexpr double kWriteGap = 0.25;

private:
    void Set(std::string_view key, Value v);
    void Load();

    std::string path_;
    Values values_;
    bool dirty_ = false;
    bool retryBlocked_ = false;  // a failed write waits for the next change or Flush()
    bool keepFile_ = false;      // the file could not be read: never written over
    bool wrote_ = false;
    double lastWrite_ = 0;
};

}  // namespace tira
