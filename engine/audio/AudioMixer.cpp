/*
 * Keeps a tree of volume groups under "Master" and turns their decibel settings into gains. Groups
 * come from AddGroup or a layout asset; exposed parameter names map to groups, whose volumes
 * SetFloat and GetFloat then reach.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Assets.h"

#include <cmath>

namespace engine {

float AudioMixerGroup::Gain() const {
    float gain = 1;
    // Gains multiply up to the root: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g; g = g->parent) gain *= AudioMixer::DbToGain(g->volumeDb);
    return gain;
}

// At kSilenceDb and below the gain is exactly 0, not merely small.
float AudioMixer::DbToGain(float db) { return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

AudioMixer::AudioMixer() {
    groups_.push_back(std::make_unique<AudioMixerGroup>());
    groups_.front()->name = "Master";
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name == name) return g.get();
    return nullptr;
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent, const std::string& exposedParameter) {
    AudioMixerGroup* group = FindGroup(name);
    if (!group) {
        // Groups are held by pointer, so their addresses survive growth of the vector; `parent`
        // and exposed_ rely on that.
        groups_.push_back(std::make_unique<AudioMixerGroup>());
        group = groups_.back().get();
        group->name = name;
    }
    // A group that already exists is moved to the new parent. The master gets none, which is what
    // ends the walk in Gain.
    if (group != &master()) group->parent = parent ? parent : &master();
    if (!exposedParameter.empty()) exposed_[exposedParameter] = group;
    return *group;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto it = exposed_.find(parameter);
    // NaN is refused because std::clamp would let it through.
    if (it == exposed_.end() || std::isnan(db)) return false;
    it->second->volumeDb = std::clamp(db, kSilenceDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    db = it->second->volumeDb;
    return true;
}

namespace {
struct GroupEntry {
    std::string name;
    std::string parent = "Master";
    std::string exposed;
    float volume = 0;
    void Read(AssetReader& r) {
        r("name", name);
        r.Optional("parent", parent);
        r.Optional("exposed", exposed);
        r.Optional("volume", volume);
    }
};
struct Layout {
    std::vector<GroupEntry> groups;
    void Read(AssetReader& r) { r("groups", groups); }
};
} // namespace

void AudioMixer::LoadLayout(const std::string& assetPath) {
    auto layout = Assets::Read<Layout>(assetPath);
    for (auto& g : layout.groups) {
        // Parents must be listed before their children; "Master" exists from the start. Groups
        // added before a throw remain.
        AudioMixerGroup* parent = FindGroup(g.parent);
        if (!parent) throw AssetError(assetPath + ".json: group '" + g.name + "': no parent group '" + g.parent + "' before it");
        AudioMixerGroup& group = g.name == "Master" ? master() : AddGroup(g.name, parent);
        group.volumeDb = std::clamp(g.volume, kSilenceDb, kMaxDb);
        if (!g.exposed.empty()) exposed_[g.exposed] = &group;
    }
}

} // namespace engine
