// The start-up service: one kept object that loads the player's profile, starts the
// rewarded-video service and grants 50 coins for a watched video. Its statics hold the
// profile (coins, ability charges, carried values) for the whole program, with the save file.
#pragma once

#include <array>
#include <string>

#include "content/records.h"
#include "platform/core/engine.h"
#include "platform/ui/rewarded_video.h"
#include "profile/datos_a_guardar.h"

namespace tira {

class Prefs;

class Ads : public Behaviour<Ads> {
public:
    // The profile in memory, with the save file's members; the names below are its parts.
    static inline profile::DatosAGuardar perfil;
    static inline int& coins = perfil.coins;
    // Charges per bar ability: entry k belongs to ability k + 1.
    static inline std::array<int, 5>& cantidad = perfil.cantidad;
    // Carried values: read from the save file and written back unchanged.
    static inline int& niveles = perfil.niveles;
    static inline int& nivel1 = perfil.nivel1;
    static inline float& exp = perfil.exp;
    static inline float& requisitoUp = perfil.requisitoUp;

    // The live service; a later one goes at the end of its first frame.
    static inline Ads* instance = nullptr;
    static constexpr int kCoinsPorVideo = 50;
    // The preference that, set to 1, turns the videos off.
    static constexpr std::string_view kSinVideosKey = "SinVideos";

    // Gives appID and rewardID. Set before the component is created (the constructor).
    const AudiosSo* audiosSoTextos = nullptr;
    // Holds the preference that turns the videos off.
    const Prefs* prefs = nullptr;

    explicit Ads(const AudiosSo* audios = nullptr, const Prefs* store = nullptr)
        : audiosSoTextos(audios), prefs(store) {}

    // Writes the whole profile to the save file. A failed write is logged (and told in
    // `why`); the profile stays.
    static bool Guardar(std::string* why = nullptr);
    // Replaces the profile with the save file's. A missing or damaged file leaves it as it is.
    static void Cargar();

    // Shows the rewarded video if one is loaded.
    void MostrarReward();
    // Asks for a video.
    void PedirReward();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleRewardBasedVideoRewarded(ads::RewardBasedVideoAd& sender, const ads::Reward& args);
    void HandleRewardBasedVideoClosed(ads::RewardBasedVideoAd& sender, const ads::EventArgs& args);
    ads::RewardBasedVideoAd* rewardAd = nullptr;
    int rewardedSub_ = 0, closedSub_ = 0;
};

// Builds the service's object in the current scene; both scenes make one, since either may
// be the first the program opens.
GameObject* CreateAdsObject(Engine& engine, const AudiosSo& audios, const content::Mapas& mapas,
                            const Prefs& prefs);

}  // namespace tira
