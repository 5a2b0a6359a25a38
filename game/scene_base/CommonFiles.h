#pragma once
// Files every scene uses: the label font, the button click and the background music.
namespace scene_base {

constexpr const char* kFont = "Arial Bold.ttf";
constexpr const char* kClickSound = "Button_Effect.mp3";
constexpr const char* kMusicTrack = "MainSound.mp3";

}  // namespace scene_base
