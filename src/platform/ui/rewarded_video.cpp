/*
 * Plays a simulated rewarded video as a small state machine that a screen component steps once per
 * frame. LoadAd puts that component on a kept object and starts a countdown; Tick ends it in
 * Loaded or Failed. Show builds the picture and starts a second countdown, and Tick raises the
 * reward when it reaches zero. Close leads back to Idle, whether it comes from the button, the
 * back action or the game. The service object is static and can outlive an engine, while the
 * screen cannot, so a destroyed screen calls Forget to have its pointer dropped.
 */
#include "ui/rewarded_video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/log.h"
#include "storage/prefs.h"
#include "ui/ui.h"

namespace tira::ads {

namespace {
std::string g_appId;
int g_initializations = 0;

// Far above the game's own canvases.
constexpr int kScreenOrder = 10000;

// Equal anchors pin the element to a point with size as its full size. Anchors that differ stretch
// it with the parent, which is why the shade and the progress bar pass a zero size.
RectTransform* Rect(GameObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Label* Text(Engine& e, GameObject* parent, const char* name, Vector2 anchor, Vector2 pos,
            Vector2 size, float fontSize, Label::Align align) {
    GameObject* o = e.Create(name, parent);
    Rect(o, anchor, anchor, pos, size);
    auto* l = o->AddComponent<Label>();
    l->fontSize = fontSize;
    l->color = {1, 1, 1, 1};
    l->align = align;
    return l;
}
}  // namespace

void MobileAds::Initialize(std::string_view appId) {
    g_appId = std::string(appId);
    ++g_initializations;
}

const std::string& MobileAds::AppId() {
    return g_appId;
}

int MobileAds::Initializations() {
    return g_initializations;
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd video;
    return video;
}

// Both kinds of subscription draw ids from one counter, so an id names a single entry and
// Unsubscribe can search both lists without knowing the kind.
int RewardBasedVideoAd::OnAdRewarded(RewardedHandler h) {
    rewarded_.push_back({nextId_, std::move(h), {}});
    return nextId_++;
}

int RewardBasedVideoAd::OnAdClosed(ClosedHandler h) {
    closed_.push_back({nextId_, {}, std::move(h)});
    return nextId_++;
}

void RewardBasedVideoAd::Unsubscribe(int id) {
    auto gone = [id](const Sub& s) { return s.id == id; };
    rewarded_.erase(std::remove_if(rewarded_.begin(), rewarded_.end(), gone), rewarded_.end());
    closed_.erase(std::remove_if(closed_.begin(), closed_.end(), gone), closed_.end());
}

RewardedVideoScreen* RewardBasedVideoAd::Screen(Engine& engine) {
    if (screen_) return screen_;
    GameObject* o = engine.Create("RewardedVideo");
    engine.DontDestroyOnLoad(o);
    screen_ = o->AddComponent<RewardedVideoScreen>();
    return screen_;
}

// A new request while one is loading restarts the delay, and one made after a load has landed
// gives up that video and loads again. Ignored requests do not count in loads_.
void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, std::string_view unitId) {
    if (state_ == State::Showing || !Engine::HasCurrent()) return;
    ++loads_;
    unitId_ = std::string(unitId);
    // Called for its side effect: the component's Update is what runs Tick, so without it the load
    // would never land.
    Screen(Engine::Current());
    state_ = State::Loading;
    loadLeft_ = loadDelay;
}

void RewardBasedVideoAd::Show() {
    if (state_ != State::Loaded || !screen_) return;
    state_ = State::Showing;
    remaining_ = videoLength;
    rewardGiven_ = false;
    // Build comes first because Animate does nothing without a canvas, and Animate precedes
    // Present so that the screen appears with its bar and countdown already reset.
    screen_->Build(look);
    screen_->Animate(0, videoLength, remaining_);
    screen_->Present(true);
}

// Closing before the countdown ends raises the closed event with no reward.
void RewardBasedVideoAd::Close() {
    if (state_ != State::Showing) return;
    if (screen_) {
        screen_->Present(false);
        // Lets HadScreen stay true for the rest of this frame; closedOnce_ tells a real close in
        // frame 0 from the field's initial value.
        closedFrame_ = screen_->engine().time.frameCount;
        closedOnce_ = true;
    }
    // Idle before the event, so a handler that asks for the next video gets it.
    state_ = State::Idle;
    RaiseClosed();
}

void RewardBasedVideoAd::Tick(float dt) {
    switch (state_) {
        case State::Loading:
            // With a delay of 1.5 and steps of 0.5 the load lands on the third tick, since exactly
            // 0 counts as elapsed.
            loadLeft_ -= dt;
            if (loadLeft_ > 0) break;
            // The preference is read when the load lands, so turning videos off takes effect
            // for a request already on its way.
            if (optOutPrefs && !optOutKey.empty() && optOutPrefs->GetInt(optOutKey) == 1) {
                // No event is raised for a failure; the state stays Failed until another LoadAd.
                state_ = State::Failed;
                log::Info("rewarded video: no video for %s", unitId_.c_str());
            } else {
                state_ = State::Loaded;
            }
            break;
        case State::Showing:
            if (remaining_ > 0) {
                // The clamp makes the last step land on exactly 0, so the equality test below is
                // reliable.
                remaining_ = std::max(0.0f, remaining_ - dt);
                if (remaining_ == 0 && !rewardGiven_) {
                    rewardGiven_ = true;
                    RaiseRewarded();
                }
            }
            // The state is tested again because a reward handler may have closed the video.
            if (state_ == State::Showing && screen_)
                screen_->Animate(videoLength - remaining_, videoLength, remaining_);
            break;
        default:
            break;
    }
}

// Only the current screen may reset the service. Subscriptions, look and the load count survive
// for the next engine.
void RewardBasedVideoAd::Forget(RewardedVideoScreen* s) {
    if (screen_ != s) return;
    screen_ = nullptr;
    // The engine that held the load or the screen is gone; so is the video.
    state_ = State::Idle;
    remaining_ = 0;
}

void RewardBasedVideoAd::RaiseRewarded() {
    Reward r;
    r.amount = 1;
    // A handler may unsubscribe; call the ones subscribed when the event came.
    auto subs = rewarded_;
    // A handler removed by an earlier one is still called this time, and one added during the
    // event waits for the next.
    for (auto& s : subs)
        if (s.rewarded) s.rewarded(*this, r);
}

void RewardBasedVideoAd::RaiseClosed() {
    auto subs = closed_;
    for (auto& s : subs)
        if (s.closed) s.closed(*this, EventArgs{});
}

// ---- the screen ----

void RewardedVideoScreen::Build(const RewardBasedVideoAd::Look& look) {
    // The widgets are built once per screen and reused, so backdrop, caption and close button must
    // be set before the first Show. The actors are read afresh by Animate.
    if (canvas) return;
    Engine& e = engine();
    canvas = e.Create("VideoCanvas", &gameObject());
    auto* c = canvas->AddComponent<Canvas>();
    c->sortingOrder = kScreenOrder;
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->SetMatchWidthOrHeight(1);

    // Black over everything; it takes every press that misses the close button.
    GameObject* shade = e.Create("Shade", canvas);
    Rect(shade, {0, 0}, {1, 1}, {}, {});
    auto* si = shade->AddComponent<Image>();
    si->color = {0.02f, 0.02f, 0.03f, 1};
    si->blocksPointer = true;

    frame = e.Create("Frame", canvas);
    Rect(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {1024, 576});
    auto* fi = frame->AddComponent<Image>();
    fi->sprite = look.backdrop;
    fi->color = look.backdrop.empty() ? Color{0.3f, 0.6f, 0.9f, 1} : Color::White();

    actor = e.Create("Actor", frame);
    Rect(actor, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150, 150});
    actorImage = actor->AddComponent<Image>();
    actorImage->color = Color::White();
    if (!look.actors.empty()) actorImage->sprite = look.actors.front();

    Label* caption =
        Text(e, frame, "Caption", {0.5f, 1}, {0, -56}, {980, 70}, 44, Label::Align::Center);
    caption->SetText(look.caption);
    caption->color = {1, 1, 1, 1};

    GameObject* track = e.Create("Track", frame);
    Rect(track, {0, 0}, {1, 0}, {0, 6}, {0, 12});
    track->AddComponent<Image>()->color = {0, 0, 0, 0.55f};
    GameObject* bar = e.Create("Progress", track);
    // Anchored to the whole track with no offsets, so moving anchorMax.x alone sets the filled
    // share.
    Rect(bar, {0, 0}, {1, 1}, {}, {});
    progress = bar->AddComponent<Image>();
    progress->color = {1, 0.8f, 0.15f, 1};

    countdown = Text(e, canvas, "Countdown", {0, 1}, {250, -36}, {460, 50}, 30, Label::Align::Left);

    closeButton = e.Create("Close", canvas);
    Rect(closeButton, {1, 1}, {1, 1}, {-48, -40}, {64, 64});
    auto* ci = closeButton->AddComponent<Image>();
    ci->sprite = look.closeButton;
    ci->color = look.closeButton.empty() ? Color{0.85f, 0.2f, 0.15f, 1} : Color::White();
    closeButton->AddComponent<Button>()->AddListener(
        [] { RewardBasedVideoAd::Instance().Close(); });
}

void RewardedVideoScreen::Present(bool on) {
    if (canvas) canvas->SetActive(on);
}

void RewardedVideoScreen::Animate(float elapsed, float length, float remaining) {
    if (!canvas) return;
    if (progress) {
        // The bar grows from the left as the video plays.
        const float done = length > 0 ? mathf::Clamp01(elapsed / length) : 1;
        progress->gameObject().GetComponent<RectTransform>()->anchorMax = {done, 1};
    }
    if (countdown) {
        char buf[64];
        // Rounding up shows 5 for 4.2 seconds left and keeps 1 on screen until the countdown is
        // really over.
        if (remaining > 0)
            std::snprintf(buf, sizeof buf, "Recompensa en %d s", int(std::ceil(remaining)));
        else
            std::snprintf(buf, sizeof buf, "¡Recompensa conseguida!");
        countdown->SetText(buf);
    }
    // One actor crosses the frame in a hop every 2.5 s; the next one takes over.
    const auto& actors = RewardBasedVideoAd::Instance().look.actors;
    const float period = 2.5f;
    // At 6 s, lap is 2 and t is 0.4: x is -84, y is 22.8 and the turn is -144 degrees. With two
    // actors, lap 2 shows the first again.
    const int lap = int(elapsed / period);
    const float t = elapsed / period - float(lap);
    if (actor) {
        auto* rt = actor->GetComponent<RectTransform>();
        rt->anchoredPosition = {-420 + 840 * t, -150 + 720 * t * (1 - t)};
        actor->SetLocalRotation(-360 * t);
    }
    if (actorImage && !actors.empty())
        actorImage->sprite = actors[std::size_t(lap) % actors.size()];
}

void RewardedVideoScreen::Update() {
    RewardBasedVideoAd& v = RewardBasedVideoAd::Instance();
    // The back action closes a showing video, like its close button.
    if (v.IsShowing() && engine().input.BackPressed()) {
        v.Close();
        // Skipping Tick keeps a load started by a closed handler from losing this frame's time.
        return;
    }
    // Unscaled time keeps loads and videos running while the game's time scale is 0.
    v.Tick(engine().time.unscaledDeltaTime);
}

void RewardedVideoScreen::OnDestroy() {
    RewardBasedVideoAd::Instance().Forget(this);
}

}  // namespace tira::ads
