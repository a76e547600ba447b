// The rewarded-video service: the game's own stand-in for a mobile advertising service. It
// never goes on the network. A load "arrives" after a short delay; showing puts a full-screen
// video screen over the game, drawn with the UI toolkit, with a countdown and a close button.
// The rewarded event comes when the countdown has run out, the closed event on every close;
// both are raised on the main loop, in the frame step, so handlers may touch scene objects.
//
//   ads::MobileAds::Initialize(appId);
//   ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
//   video.OnAdRewarded([](ads::RewardBasedVideoAd&, const ads::Reward&) { ... });
//   video.LoadAd(ads::AdRequest::Builder().Build(), unitId);
//   if (video.IsLoaded()) video.Show();
//
// A preference named by the game (optOutKey, in optOutPrefs) set to 1 makes every load fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine.h"

namespace tira {
class Label;
class Image;
class Prefs;
}  // namespace tira

namespace tira::ads {

// A request for a video; the game sends one with no options.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return {}; }
    };
};

// What a watched video is worth, as the service describes it.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

struct EventArgs {};

namespace MobileAds {
// Records the application id; nothing is read back. May be called any number of times.
void Initialize(std::string_view appId);
const std::string& AppId();
int Initializations();
}  // namespace MobileAds

class RewardedVideoScreen;

class RewardBasedVideoAd {
public:
    enum class State { Idle, Loading, Loaded, Showing, Failed };
    using RewardedHandler = std::function<void(RewardBasedVideoAd& sender, const Reward&)>;
    using ClosedHandler = std::function<void(RewardBasedVideoAd& sender, const EventArgs&)>;

    // The one object shared by every caller.
    static RewardBasedVideoAd& Instance();

    // Subscriptions return an id for Unsubscribe.
    int OnAdRewarded(RewardedHandler h);
    int OnAdClosed(ClosedHandler h);
    void Unsubscribe(int id);
    int Subscribers() const { return int(rewarded_.size() + closed_.size()); }

    // Starts loading in the current engine; the outcome shows in IsLoaded() a little later.
    // Ignored while a video is showing.
    void LoadAd(const AdRequest& request, std::string_view unitId);
    bool IsLoaded() const { return state_ == State::Loaded; }
    // Puts the loaded video on the screen; does nothing when none is loaded.
    void Show();
    // The close button: takes the screen down and raises the closed event.
    void Close();

    State GetState() const { return state_; }
    bool IsShowing() const { return state_ == State::Showing; }
    // Showing, or closed in this frame: the back action of this frame was the video's.
    bool HadScreen(uint64_t frameCount) const {
        return IsShowing() || (closedFrame_ == frameCount && closedOnce_);
    }
    const std::string& UnitId() const { return unitId_; }
    int Loads() const { return loads_; }
    // Seconds of the countdown still to run while showing.
    float Remaining() const { return remaining_; }

    // Real (unscaled) seconds: a load's delay and a video's length.
    float loadDelay = 1.5f;
    float videoLength = 5;
    // What the video shows: pictures (paths as the drawing takes them) and a caption.
    struct Look {
        std::string backdrop;             // fills the video frame
        std::vector<std::string> actors;  // fly across it, one after another
        std::string closeButton;          // empty: a plain red square
        std::string caption;
    };
    Look look;
    // The preference that, set to 1, makes every load fail (a player who wants no videos);
    // empty: none. The store that holds it is the game's; null reads as not set.
    std::string optOutKey;
    const Prefs* optOutPrefs = nullptr;

private:
    friend class RewardedVideoScreen;
    RewardBasedVideoAd() = default;
    RewardedVideoScreen* Screen(Engine& engine);
    void Tick(float unscaledDt);
    void Forget(RewardedVideoScreen* s);
    void RaiseRewarded();
    void RaiseClosed();

    struct Sub {
        int id;
        RewardedHandler rewarded;
        ClosedHandler closed;
    };
    std::vector<Sub> rewarded_, closed_;
    int nextId_ = 1;
    State state_ = State::Idle;
    std::string unitId_;
    float loadLeft_ = 0;
    float remaining_ = 0;
    bool rewardGiven_ = false;
    int loads_ = 0;
    uint64_t closedFrame_ = 0;
    bool closedOnce_ = false;
    RewardedVideoScreen* screen_ = nullptr;  // lives on a kept object of the current engine
};

// The service's foothold in an engine: a kept object that steps the service every frame and
// holds the video screen. Made on first use; forgotten when its engine goes.
class RewardedVideoScreen : public Behaviour<RewardedVideoScreen> {
public:
    GameObject* canvas = nullptr;
    Label* countdown = nullptr;
    Image* progress = nullptr;
    GameObject* frame = nullptr;
    GameObject* actor = nullptr;
    Image* actorImage = nullptr;
    GameObject* closeButton = nullptr;

    void Build(const RewardBasedVideoAd::Look& look);
    void Present(bool on);
    void Animate(float elapsed, float length, float remaining);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace tira::ads
