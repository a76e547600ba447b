#include "menu/ads.h"

#include "menu/level_manager.h"
#include "profile/datos_a_guardar.h"

namespace tira {

bool Ads::Guardar(std::string* why) {
    return profile::WriteSaveFile(profile::SavePath(), profile::ConFijos(perfil), why);
}

void Ads::Cargar() {
    profile::DatosAGuardar d;
    if (profile::LoadSaveFile(profile::SavePath(), d) != profile::LoadResult::Loaded) return;
    perfil = profile::ConFijos(d);
}

void Ads::OnCreate() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        engine().Destroy(&gameObject());
    }
    // Also for a copy that is about to go: it reloads the profile from the save file.
    engine().DontDestroyOnLoad(&gameObject());
    Cargar();
    ads::MobileAds::Initialize(audiosSoTextos ? audiosSoTextos->appID : std::string());
    engine().app.targetFrameRate = 144;
}

void Ads::Start() {
    // A later copy starts in the frame before it goes; it must not subscribe a second time.
    if (instance != this) return;
    rewardAd = &ads::RewardBasedVideoAd::Instance();
    rewardAd->optOutKey = kSinVideosKey;
    rewardAd->optOutPrefs = prefs;
    rewardedSub_ = rewardAd->OnAdRewarded([this](ads::RewardBasedVideoAd& s, const ads::Reward& r) {
        HandleRewardBasedVideoRewarded(s, r);
    });
    closedSub_ = rewardAd->OnAdClosed([this](ads::RewardBasedVideoAd& s, const ads::EventArgs& a) {
        HandleRewardBasedVideoClosed(s, a);
    });
    PedirReward();
}

void Ads::OnDestroy() {
    if (instance != this) return;
    // Only when the program (or a test's engine) ends: nothing may call into a gone object.
    if (rewardAd) {
        rewardAd->Unsubscribe(rewardedSub_);
        rewardAd->Unsubscribe(closedSub_);
        // The store goes with the run that owns it.
        if (rewardAd->optOutPrefs == prefs) rewardAd->optOutPrefs = nullptr;
    }
    instance = nullptr;
}

void Ads::PedirReward() {
    if (!rewardAd) return;
    ads::AdRequest request = ads::AdRequest::Builder().Build();
    rewardAd->LoadAd(request, audiosSoTextos ? audiosSoTextos->rewardID : std::string());
}

void Ads::MostrarReward() {
    if (rewardAd && rewardAd->IsLoaded()) rewardAd->Show();
}

void Ads::HandleRewardBasedVideoRewarded(ads::RewardBasedVideoAd& /*sender*/,
                                         const ads::Reward& /*args*/) {
    coins += kCoinsPorVideo;
    // A late reward may find no menu: the coins are saved all the same, and the menu shows
    // them when it next opens.
    if (GameObject* menu = engine().FindWithTag("Menu"))
        if (auto* lm = menu->GetComponent<LevelManager>()) lm->ActualizarCoins();
    Guardar();
}

void Ads::HandleRewardBasedVideoClosed(ads::RewardBasedVideoAd& /*sender*/,
                                       const ads::EventArgs& /*args*/) {
    PedirReward();
}

GameObject* CreateAdsObject(Engine& engine, const AudiosSo& audios, const content::Mapas& mapas,
                            const Prefs& prefs) {
    // Our own house video: a map's sky with the birds flying across it.
    ads::RewardBasedVideoAd::Look& look = ads::RewardBasedVideoAd::Instance().look;
    look.backdrop = audios.fondos.empty() ? std::string() : audios.fondos.back();
    look.actors.clear();
    for (const auto& p : audios.personajes)
        if (p.sprites.size() > 2) look.actors.push_back(p.sprites[2]);
    look.closeButton = "ui/cerrar.svg";
    look.caption = "Tirachinas: " + std::to_string(mapas.cantidad) + " mapas, " +
                   std::to_string(mapas.Niveles()) + " niveles";
    GameObject* o = engine.Create("Ads");
    o->AddComponent<Ads>(&audios, &prefs);
    return o;
}

}  // namespace tira
