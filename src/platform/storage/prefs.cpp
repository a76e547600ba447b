#include "storage/prefs.h"

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "storage/datadir.h"
#include "storage/files.h"

namespace tira {
namespace {

std::vector<Prefs*>& Live() {
    static std::vector<Prefs*> live;
    return live;
}

}  // namespace

Prefs::Prefs() {
    Live().push_back(this);
}

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    Live().push_back(this);
    Load();
}

Prefs::~Prefs() {
    Flush();
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(this);
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Prefs& Prefs::Current() {
    if (!Live().empty()) return *Live().back();
    static Prefs* fallback = [] {
        log::Warn("no preferences store was opened; keeping preferences in memory only");
        return new Prefs();  // registers itself; lives to the end of the program
    }();
    return *fallback;
}

std::string Prefs::DefaultPath() {
    return paths::DataDir() + "/preferences.txt";
}

int Prefs::GetInt(std::string_view key) const {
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
        if (it->second == v) return;
        it->second = v;
    } else {
        values_.emplace(std::string(key), v);
    }
    dirty_ = true;
    retryBlocked_ = false;
}

bool Prefs::Flush() {
    if (!dirty_ || path_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!files::WriteFileAtomic(path_, prefs_text::Format(values_), &error)) {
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
    if (!dirty_ || retryBlocked_) return;
    const double now = Engine::HasCurrent() ? Engine::Current().time.unscaledTime : 0;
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
    if (r.status == files::ReadStatus::Missing) return;
    std::string why = r.error;
    if (r.status == files::ReadStatus::Ok && prefs_text::Parse(text, values_, &why)) return;
    values_.clear();
    std::string error;
    std::string aside = files::MoveAside(path_, &error);
    if (!aside.empty())
        log::Error(
            "the preferences file %s cannot be read (%s); moved it to %s and starting "
            "with none",
            path_.c_str(), why.c_str(), aside.c_str());
    else
        log::Error(
            "the preferences file %s cannot be read (%s) nor moved aside (%s); starting "
            "with none",
            path_.c_str(), why.c_str(), error.c_str());
}

}  // namespace tira
