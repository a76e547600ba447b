/*
 * Holds ints and floats in a map and mirrors them to one text file. The constructor with a path
 * loads the file; after that the setters only change memory and mark it dirty, and EndFrame
 * decides when Flush rewrites the whole file. After a failed write EndFrame stays quiet until a
 * value changes or a direct Flush succeeds. If the file could not be read at the start, nothing is
 * written for the rest of the run.
 */
#include "storage/prefs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/log.h"
#include "storage/datadir.h"
#include "storage/files.h"

namespace tira {
namespace {

// A dropped line for the log: bytes that are not plain text as \xNN.
std::string Printable(std::string_view line) {
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up format as two hex digits; a tab
    // comes out as \x09.
    for (unsigned char c : line.substr(0, 80)) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(char(c));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return "\"" + out + (line.size() > 80 ? "...\"" : "\"");
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    Load();
}

Prefs::~Prefs() {
    // Last chance to write, since a change within the write gap may still be waiting.
    Flush();
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(this);
}

std::string Prefs::DefaultPath() {
    return paths::DataDir() + "/preferences.txt";
}

int Prefs::GetInt(std::string_view key) const {
    // The map's transparent comparison lets the lookup use the string_view without building a
    // string.
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isFloat ? it->second.i : 0;
}

float Prefs::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.f : 0.0f;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    Value v;
    v.i = value;
    Set(key, v);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Value v;
    v.isFloat = true;
    v.f = value;
    Set(key, v);
}

void Prefs::Set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting the same value again causes no write. Equality covers the type too, so int 1
        // over float 1 counts as a change.
        if (it->second == v) return;
        it->second = v;
    } else {
        values_.emplace(std::string(key), v);
    }
    dirty_ = true;
    // A new change lets EndFrame try again after a failed write.
    retryBlocked_ = false;
}

bool Prefs::Flush() {
    // A store without a path has nowhere to write, so it just drops the mark and reports success.
    if (!dirty_ || path_.empty()) {
        dirty_ = false;
        return true;
    }
    // This text is reported only when keepFile_ is set, because the || then skips the write that
    // would replace it.
    std::string error = "the file could not be read at the start and is left as it is";
    if (keepFile_ || !files::WriteFileAtomic(path_, prefs_text::Format(values_), &error)) {
        // Logged once per run of failures; the values stay in memory and go out with the
        // next write that works.
        if (!retryBlocked_)
            log::Error("cannot write the preferences to %s (%s); keeping them in memory",
                       path_.c_str(), error.c_str());
        retryBlocked_ = true;
        return false;
    }
    dirty_ = false;
    retryBlocked_ = false;
    return true;
}

void Prefs::EndFrame() {
    if (!dirty_ || retryBlocked_ || keepFile_) return;
    const double now = Engine::HasCurrent() ? Engine::Current().time.unscaledTime : 0;
    // The first write goes out at once. After one at 10.0 s, a change at 10.1 s stays dirty and is
    // written by the first frame from 10.25 s on, so the last value of a drag is not lost.
    if (wrote_ && now - lastWrite_ < kWriteGap) return;
    if (Flush()) {
        wrote_ = true;
        lastWrite_ = now;
    }
}

void Prefs::Load() {
    if (path_.empty()) return;
    std::string text;
    files::ReadResult r = files::ReadFile(path_, text);
    switch (r.status) {
        case files::ReadStatus::Missing:
            // A first start: the store stays empty and not dirty, so no file is made until a value
            // is set.
            return;
        case files::ReadStatus::Unreadable:
            // It may read well another time: nothing of this run touches it.
            keepFile_ = true;
            log::Error(
                "the preferences file %s cannot be read (%s); the game plays on with "
                "preferences in memory and does not write over that file while it runs",
                path_.c_str(), r.error.c_str());
            return;
        case files::ReadStatus::TooLarge: {
            std::string error;
            std::string aside = files::MoveAside(path_, &error);
            log::Error("the preferences file %s is not ours (%s); %s and starting with none",
                       path_.c_str(), r.error.c_str(),
                       aside.empty() ? ("it cannot be moved aside: " + error).c_str()
                                     : ("moved it to " + aside).c_str());
            return;
        }
        case files::ReadStatus::Ok:
            break;
    }
    std::vector<prefs_text::Dropped> dropped;
    // values_ holds the readable lines whichever way this returns; true means that no line was
    // dropped.
    if (prefs_text::Parse(text, values_, &dropped)) return;
    std::string error;
    // Copied from the text already in memory, before the store is marked dirty and a later write
    // replaces the original.
    std::string copy = files::CopyAside(path_, text, &error);
    for (const auto& d : dropped)
        log::Error("the preferences file %s: line %d left out (%s): %s", path_.c_str(), d.line,
                   d.why.c_str(), Printable(d.text).c_str());
    log::Error("the preferences file %s: kept the %zu readable values; %s", path_.c_str(),
               values_.size(),
               copy.empty() ? ("no copy of the original could be made: " + error).c_str()
                            : ("the original is kept as " + copy).c_str());
    // The next write leaves out what was dropped, so the next start does not copy it again.
    dirty_ = true;
}

}  // namespace tira
