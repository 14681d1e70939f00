#pragma once
// The templates the track's data names: the chunk, clouds, curbs, skid-mark decals, tarmac
// transitions and the pooled roadside objects.
namespace Korvella::Core {

// Registers them (again is harmless). Pooled kinds that another part of the game has already
// registered keep that template; the others get a plain sprite on a PooledObject.
void RegisterTrackTemplates();

inline constexpr const char* kTrackChunkTemplate = "Track Chunk";

} // namespace Korvella::Core
