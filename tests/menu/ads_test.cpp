// The start-up service and the rewarded video, in the real menu: coins for a watched video,
// nothing for an early close, failed loads, a second service object, a late reward.
#include "menu_fixture.h"
#include "profile/datos_a_guardar.h"

using namespace tira;
using tira::testutil::MenuFixture;

namespace {

class RewardedVideo : public MenuFixture {
protected:
    std::string SaveFile() const { return profile::SavePath(); }
    bool Saved(profile::DatosAGuardar& d) {
        return profile::LoadSaveFile(SaveFile(), d) == profile::LoadResult::Loaded;
    }
    GameObject& VideoButton() { return *engine().Find("Video"); }
    GameObject& CloseButton() { return *engine().Find("Close"); }
    // Until the requested video has arrived.
    void WaitForVideo() {
        ASSERT_TRUE(run->RunUntil([this] { return video().IsLoaded(); }, video().loadDelay + 0.5f));
    }
    void WatchUntil(float seconds) {
        const float until = seconds;
        float t = 0;
        while (t < until) {
            run->Step();
            t += run->FrameTime();
        }
    }
};

TEST_F(RewardedVideo, AWatchedVideoGivesFiftyCoinsShownAndSavedAtOnce) {
    Ads::coins = 0;
    MenuFixture::Open();
    run->Step();
    EXPECT_EQ(engine().app.targetFrameRate, 144);
    EXPECT_EQ(ads::MobileAds::AppId(), rt->Catalogue().appID);
    EXPECT_EQ(video().UnitId(), rt->Catalogue().rewardID);
    EXPECT_FALSE(video().IsLoaded());  // a load takes a moment
    WaitForVideo();
    run->RunFor(1.5f);  // the button is in place, the offer's badge shows
    EXPECT_TRUE(engine().Find("Insignia"));
    Tap(VideoButton());
    ASSERT_TRUE(video().IsShowing());
    EXPECT_TRUE(CloseButton().ActiveInHierarchy());

    // Nothing before the countdown has run out; the press under the video reaches nothing.
    WatchUntil(video().videoLength - 0.2f);
    EXPECT_EQ(Ads::coins, 0);
    profile::DatosAGuardar d;
    EXPECT_FALSE(Saved(d));
    run->RunUntil([] { return Ads::coins != 0; }, 0.5f);
    EXPECT_EQ(Ads::coins, 50);
    EXPECT_EQ(lm().coinsText->Text(), "50");
    ASSERT_TRUE(Saved(d));
    EXPECT_EQ(d.coins, 50);
    EXPECT_TRUE(video().IsShowing());  // until the player closes it

    // Staying longer gives nothing more; closing asks for the next video.
    WatchUntil(3);
    const int loads = video().Loads();
    Tap(CloseButton());
    EXPECT_FALSE(video().IsShowing());
    EXPECT_EQ(video().Loads(), loads + 1);
    EXPECT_EQ(Ads::coins, 50);
    WaitForVideo();
}

TEST_F(RewardedVideo, ClosingEarlyGrantsNothingAndRequestsTheNextVideo) {
    MenuFixture::Open();
    WaitForVideo();
    run->RunFor(1.5f);
    Tap(VideoButton());
    ASSERT_TRUE(video().IsShowing());
    WatchUntil(2);
    const int loads = video().Loads();
    Tap(CloseButton());
    EXPECT_EQ(Ads::coins, 0);
    EXPECT_EQ(lm().coinsText->Text(), "0");
    profile::DatosAGuardar d;
    EXPECT_FALSE(Saved(d));
    EXPECT_EQ(video().Loads(), loads + 1);
    EXPECT_EQ(video().GetState(), ads::RewardBasedVideoAd::State::Loading);
    WatchUntil(6);  // a closed video never rewards later
    EXPECT_EQ(Ads::coins, 0);
}

TEST_F(RewardedVideo, BackClosesTheVideoAndNothingElse) {
    MenuFixture::Open();
    WaitForVideo();
    lm().BotonReward();
    ASSERT_TRUE(video().IsShowing());
    run->BackAt(0);
    run->Step();
    EXPECT_FALSE(video().IsShowing());
    EXPECT_FALSE(nav().SalirAbierto());
    EXPECT_EQ(Ads::coins, 0);
}

TEST_F(RewardedVideo, AFailedLoadIsNotRetriedAndShowingDoesNothing) {
    MenuFixture::Open();
    prefs().SetInt(Ads::kSinVideosKey, 1);
    const int loads = video().Loads();
    run->RunFor(video().loadDelay + 0.2f);
    EXPECT_EQ(video().GetState(), ads::RewardBasedVideoAd::State::Failed);
    EXPECT_EQ(video().Loads(), loads + 1);
    run->RunFor(2);
    Tap(VideoButton());
    lm().BotonReward();
    run->RunFor(10);
    EXPECT_FALSE(video().IsShowing());
    EXPECT_FALSE(engine().Find("VideoCanvas"));
    EXPECT_EQ(video().Loads(), loads + 1);
    EXPECT_FALSE(engine().Find("Insignia"));
    EXPECT_EQ(Ads::coins, 0);
}

TEST_F(RewardedVideo, TheMenuAgainMakesNoSecondSubscriberAndReloadsTheProfile) {
    profile::DatosAGuardar saved;
    saved.coins = 120;
    saved.cantidad[2] = 4;
    ASSERT_TRUE(profile::WriteSaveFile(SaveFile(), saved));
    MenuFixture::Open();
    run->Step();
    EXPECT_EQ(Ads::coins, 120);
    EXPECT_EQ(lm().coinsText->Text(), "120");
    Ads* first = Ads::instance;
    ASSERT_TRUE(first);
    const int subscribers = video().Subscribers();
    const std::size_t objects = engine().ObjectCount();

    Ads::coins = 999;  // never saved: the next creation loses it
    Ads::cantidad[2] = 0;
    engine().LoadScene(0);
    run->Step(3);
    EXPECT_EQ(Ads::instance, first);
    EXPECT_EQ(engine().ObjectCount(), objects);  // the copy is gone
    EXPECT_EQ(engine().FindComponent<Ads>(), first);
    EXPECT_EQ(video().Subscribers(), subscribers);
    EXPECT_EQ(Ads::coins, 120);
    EXPECT_EQ(Ads::cantidad[2], 4);
    EXPECT_EQ(lm().coinsText->Text(), "120");

    WaitForVideo();
    lm().BotonReward();
    WatchUntil(video().videoLength + 0.1f);
    EXPECT_EQ(Ads::coins, 170);
    EXPECT_EQ(lm().coinsText->Text(), "170");
}

TEST_F(RewardedVideo, ALateRewardWithNoMenuKeepsItsCoins) {
    MenuFixture::Open(false, Next::Stub);
    Ads::coins = 7;
    WaitForVideo();
    lm().BotonReward();
    ASSERT_TRUE(video().IsShowing());
    engine().LoadScene(1);  // the menu goes while the video plays
    run->Step();
    ASSERT_FALSE(engine().FindWithTag("Menu"));
    WatchUntil(video().videoLength);
    EXPECT_EQ(Ads::coins, 57);
    profile::DatosAGuardar d;
    ASSERT_TRUE(Saved(d));
    EXPECT_EQ(d.coins, 57);
    video().Close();

    // The menu, when it next opens, shows them: its service copy reloads the saved profile.
    engine().LoadScene(0);
    run->Step();
    EXPECT_EQ(lm().coinsText->Text(), "57");
}

}  // namespace
