#pragma once
// A model's engine clips, one list per kind. The lists are shared, not copied: a copy made for a
// race refers to the authored lists, so their shuffled and rotated order carries over to the
// next race of the same run.
#include "game/core/audio/SoundClips.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/Ulvo.h"
#include "game/race/audio/CarSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

struct CarSoundsData {
    using ClipList = std::vector<engine::AudioClipRef>;
    using List = std::shared_ptr<ClipList>;
    List accelerating = New(), topGear = New(), decelerating = New(), jumping = New(), stopping = New(), idle = New(),
         revving = New();

    CarSoundsData DeepCopy() const { return *this; }   // the same seven lists
    void ShuffleLists() {
        for (auto* list : {&accelerating, &topGear, &decelerating, &jumping, &stopping, &idle, &revving})
            Ulvo::ShuffleList(**list);
    }
    ClipList& GetList(CarSound carSound) const {
        switch (carSound) {
            case CarSound::Accelerating: return *accelerating;
            case CarSound::TopGear: return *topGear;
            case CarSound::Decelerating: return *decelerating;
            case CarSound::Jumping: return *jumping;
            case CarSound::Stopping: return *stopping;
            case CarSound::Idle: return *idle;
        }
        throw ArgumentOutOfRangeError("carSound");
    }
    // Round robin: the first clip goes to the back of its list and is returned.
    engine::AudioClipRef GetClip(CarSound carSound) const {
        ClipList& list = GetList(carSound);
        if (list.empty()) throw ArgumentOutOfRangeError("carSound", "the list holds no clip");
        engine::AudioClipRef clip = list.front();
        list.erase(list.begin());
        list.push_back(clip);
        return clip;
    }

    // Every list must hold a clip: the engine takes one of each kind.
    void Read(engine::AssetReader& r) {
        SoundClips::ReadList(r, "accelerating", *accelerating);
        SoundClips::ReadList(r, "topGear", *topGear);
        SoundClips::ReadList(r, "decelerating", *decelerating);
        SoundClips::ReadList(r, "jumping", *jumping);
        SoundClips::ReadList(r, "stopping", *stopping);
        SoundClips::ReadList(r, "idle", *idle);
        SoundClips::ReadList(r, "revving", *revving);
    }

private:
    static List New() { return std::make_shared<ClipList>(); }
};

} // namespace Korvella::Core
