/*
 * Sets up the interface of a loaded scene: the sound and music objects first, then the run's
 * display, then one canvas for each menu. The display is created at once, while the menus are
 * components that receive their panels as templates and so decide themselves when to create them.
 * Each menu canvas has its own order constant, which settles what is drawn over what.
 */
#include "content/ui/Interface.h"

#include "content/sounds/SoundCatalogue.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/OptionsPanel.h"
#include "content/ui/UIStyle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/services/QualityProbe.h"
#include "game/ui/AudioManager.h"
#include "game/ui/BackgrounMusicManager.h"
#include "game/ui/GameEndLoader.h"
#include "game/ui/GameUIAudioPlayer.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/PauseMenu.h"

namespace content::ui {

namespace {

using content::sounds::SoundCatalogue;

// Makes two separate objects, because the music has to outlive a reload while the interface sounds
// are built anew with the scene. Clips are looked up by name, so each string must match an entry
// of the catalogue.
void BuildAudio() {
    engine::GameObject* audio = engine::GameObject::Create("Audio");
    auto* catalogue = audio->AddComponent<AudioManager>();
    catalogue->ButtonClips = {SoundCatalogue::Get("ButtonClick")};
    catalogue->JumpClips = {SoundCatalogue::Get("Jump")};
    catalogue->Score = SoundCatalogue::Get("ScoreChime");
    catalogue->NewBest = SoundCatalogue::Get("EndJingle");
    // The beep for READY and SET comes first, the higher one for GO! second.
    catalogue->SetCountdownClips({SoundCatalogue::Get("CountdownBeep"), SoundCatalogue::Get("CountdownGo")});
    catalogue->SuicideTimer = SoundCatalogue::Get("WarningBeep");
    catalogue->RepairSpawn = SoundCatalogue::Get("RepairSpawn");
    catalogue->RampParticles = SoundCatalogue::Get("BoostWhoosh");
    catalogue->PickupCollected = SoundCatalogue::Get("PickupCollected");
    catalogue->WaterSplash = SoundCatalogue::Get("WaterSplash");
    catalogue->ObstacleExplosion = SoundCatalogue::Get("Explosion");
    catalogue->AutomaticCarClips = {SoundCatalogue::Get("CarHorn"), SoundCatalogue::Get("TrafficCarPass")};
    catalogue->AutomaticBoatClips = {SoundCatalogue::Get("BoatHorn"), SoundCatalogue::Get("BoatMotor")};
    // Unlike the music source below, this one gets no clip here.
    auto* source = audio->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(0.0f);  // interface sounds are not in the world
    source->SetPlayOnAwake(false);
    audio->AddComponent<GameUIAudioPlayer>();

    // The music object survives reloads: a second one, built by the next load, goes again.
    engine::GameObject* music = engine::GameObject::Create("BackgroundMusic");
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    musicSource->SetClip(SoundCatalogue::Get("MusicLoop"));
    musicSource->SetLoop(true);
    musicSource->SetSpatialBlend(0.0f);
    musicSource->SetVolume(0.45f);  // under the effects
    musicSource->SetMixerGroup(engine::AudioMixerGroup::Music);
    // The source must not start by itself, or the extra copy built by a reload could be heard over
    // the music already playing.
    musicSource->SetPlayOnAwake(false);
    music->AddComponent<Tarnwick::BackgrounMusicManager>();
}

// Returns the object so that the caller can add the menu's component in the same expression.
engine::GameObject* ScreenCanvas(const char* name, int order) {
    engine::GameObject* object = engine::GameObject::Create(name);
    AddScaledCanvas(*object, order);
    return object;
}

}  // namespace

void BuildInterface() {
    BuildAudio();
    // The first start's choice of picture preset (it measures only a drawn window).
    engine::GameObject::Create("QualityProbe")->AddComponent<QualityProbe>();
    // The display brings its own canvas, so it needs no ScreenCanvas.
    engine::Instantiate(HudTemplate());

    // The panels are set only after AddComponent has returned, so the menu cannot count on them
    // while it is being added.
    auto* menu = ScreenCanvas("MainMenu", kMenuOrder)->AddComponent<MainMenu>();
    menu->mainPanel = MainPanelTemplate();
    menu->countdownPanel = CountdownPanelTemplate();
    menu->TOSPanel = TermsPanelTemplate();

    ScreenCanvas("GameEndLoader", kEndScreenOrder)->AddComponent<GameEndLoader>()->GameEndScreen = EndScreenTemplate();

    auto* pause = ScreenCanvas("PauseMenu", kPauseOrder)->AddComponent<Tarnwick::UI::PauseMenu>();
    pause->pausePanel = PausePanelTemplate();
    pause->aboutPanel = AboutPanelTemplate();

    // The options have a canvas of their own rather than a place on the pause menu's, so their
    // order can be set independently.
    ScreenCanvas("OptionsMenu", kOptionsOrder)->AddComponent<Tarnwick::UI::OptionsMenu>()->optionsPanel =
        OptionsPanelTemplate();

    ScreenCanvas("LoadingMenu", kTitleOrder)->AddComponent<LoadingMenu>()->TitleCanvas = TitleCanvasTemplate();
}

}  // namespace content::ui
