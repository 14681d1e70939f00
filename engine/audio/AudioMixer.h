#pragma once
// The mixer's groups and its exposed parameters. Levels are decibels from -80 (silence) to
// +20; 0 leaves a sound as it is.
//
//   mixer.SetFloat("SFXVolume", -80);   // effects off
//
// The layout is authored in assets/audio/Mixer.json:
//   {"groups": [{"name": "Music", "parent": "Master", "exposed": "MenuMusic"}, ...]}
#include "engine/audio/AudioMixerGroup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80;
    static constexpr float kMaxDb = 20;

    AudioMixer();

    AudioMixerGroup& master() { return *groups_.front(); }
    AudioMixerGroup* FindGroup(const std::string& name) const;
    // Adds a group under `parent` (the master when null), exposing its level as `exposedParameter`.
    AudioMixerGroup& AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr, const std::string& exposedParameter = "");
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Exposed parameters; false when no parameter has the name. Values are kept in -80..20.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;

    // Reads a layout asset; throws AssetError when it is malformed.
    void LoadLayout(const std::string& assetPath);

    static float DbToGain(float db);

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*> exposed_;
};

} // namespace engine
