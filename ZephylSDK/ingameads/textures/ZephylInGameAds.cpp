/*
 * Builds atlas textures from ad creatives and gives them back. A build runs from
 * CreateInGameAdTexturesAsync through CreateTexturesWithAssets, which starts one
 * SetupSurfacesAsync per creative index; that step either takes a creative's own texture as the
 * atlas or has DrawGeneral draw the creatives into a temporary render texture and copy it into a
 * pool texture. Textures may arrive at once or later, so Join counts them and passes the results
 * on after the last. Each request for a cached creative's texture is paired with one release:
 * after drawing, or when the atlas is destroyed if the texture itself serves as the atlas.
 */
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"

#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/ingameads/textures/ZephylTestInGameAds.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/backend/RenderTargets.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace QuillfenZephylSDK {

namespace {

constexpr const char* Tag = "ZephylInGameAds";

std::string RegionText(const ZephylRectInt& r) {
    return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" + std::to_string(r.width) +
           ", height:" + std::to_string(r.height) + ")";
}
std::string SizeText(int w, int h) { return "(" + std::to_string(w) + ", " + std::to_string(h) + ")"; }

// An index past the end gives null without a warning, because surfaces may carry lists of
// different lengths: index 3 is an ordinary miss on a surface with three creatives.
std::shared_ptr<ZephylInGameAdAssetData> GetAdAssetData(const ZephylInGameAdSurfaceData* surface, int index) {
    if (!surface) {
        engine::Log::Warning("Missing surface.");
        return nullptr;
    }
    const auto& assets = surface->assets();
    if (index < 0 || index >= int(assets.size())) return nullptr;
    return assets[size_t(index)];
}

// Waits for a number of answers that may come at once or later, then runs `done` once.
template <class T> struct Join {
    // One slot per answer. Arrive writes by index and does not grow the vector, so it must be
    // resized before the first request.
    std::vector<T> results;
    // Must hold the full number of expected answers before the first request goes out, since an
    // answer may come inside the request itself; counting up request by request would reach zero
    // too early. It is a plain int, so answers must not arrive on several threads at once.
    int pending = 0;
    std::function<void(std::vector<T>&)> done;
    void Arrive(size_t i, T value) {
        results[i] = std::move(value);
        if (--pending == 0 && done) {
            // Moving the callback out before the call lets it run only once and frees what it
            // captured when it returns, even if some holder keeps the Join longer.
            auto d = std::move(done);
            d(results);
        }
    }
};

// Draws the creative of the given index of every surface into one atlas. It collects the
// creatives, asks for all their textures and does the drawing in the Join callback once the last
// has answered. Failure is reported through onDone as a result without a texture, so the caller's
// own count still completes.
void DrawGeneral(const std::shared_ptr<ZephylInGameAdTextureInfoData>& info, int width, int height, int index, bool mips,
                 std::function<void(ZephylInGameAdTextureWithAssets)> onDone) {
    const auto& surfaces = info->surfaces();
    // Runs parallel to the surfaces: a null entry marks a surface that is missing or has no
    // creative at this index, and the later loops skip it.
    std::vector<std::shared_ptr<ZephylInGameAdAssetData>> assets(surfaces.size());
    int found = 0;
    for (size_t s = 0; s < surfaces.size(); ++s) {
        if (!surfaces[s]) continue;
        assets[s] = GetAdAssetData(surfaces[s].get(), index);
        if (assets[s]) ++found;
    }
    const std::string textureId = TextOrEmpty(info->textureId());
    if (found == 0) {
        engine::Log::Warning("No assets found for any of the " + std::to_string(surfaces.size()) + " surfaces of " + textureId + " (" +
                             std::to_string(index) + ")");
        onDone({});
        return;
    }
    // Checked before any texture is requested, so this early return has no asset references to
    // give back.
    if (!ZephylInGameAds::FitsTextureMemory(width, height)) {
        onDone({});
        return;
    }
    auto join = std::make_shared<Join<std::shared_ptr<engine::Texture>>>();
    join->results.resize(surfaces.size());
    // Only surfaces with a creative are requested, so the count is `found` and not the number of
    // slots. With three surfaces of which one has no creative, results has three slots but two
    // answers complete the join.
    join->pending = found;
    // Captures the info and the creatives by shared pointer, which keeps them alive until the last
    // texture arrives, possibly long after DrawGeneral has returned.
    join->done = [info, assets, width, height, index, mips, onDone, textureId](std::vector<std::shared_ptr<engine::Texture>>& textures) {
        ZephylInGameAdTextureWithAssets result;
        const auto& surfaces = info->surfaces();
        auto rt = engine::RenderTargets::GetTemporary(width, height, 0);
        rt->name = textureId + "_" + std::to_string(index) + "_Atlas(" + std::to_string(surfaces.size()) + ")_" + std::to_string(width) +
                   "x" + std::to_string(height);
        if (ZephylInGameAds::LogDebug) engine::Log::Info("Drawing " + std::to_string(surfaces.size()) + " surface assets into '" + rt->name + "'");
        // Opaque black is what stays visible wherever no creative is drawn: between regions, and
        // in the region of a surface whose creative is missing or failed to load.
        rt->Fill({0, 0, 0, 255});
        for (size_t s = 0; s < surfaces.size(); ++s) {
            const auto& asset = assets[s];
            if (!asset) continue;
            if (const auto& texture = textures[s]) {
                if (ZephylInGameAds::LogDebug)
                    engine::Log::Info("Drawing asset " + std::to_string(s) + " '" + texture->name + "' (" + std::to_string(texture->width()) +
                                      "x" + std::to_string(texture->height()) + ") into surface '" + TextOrEmpty(surfaces[s]->surfaceId()) +
                                      "' " + RegionText(surfaces[s]->textureRegion()) + ", filterMode: " +
                                      (texture->filterMode == engine::FilterMode::Point ? "Point" : "Bilinear"));
                // A creative counts as part of the atlas only if its region fitted; one refused
                // for its bounds is left out of the list.
                if (ZephylInGameAds::DrawTextureIntoSurface(*surfaces[s], *texture, *rt)) result.AssetsInTexture.push_back(asset);
            } else {
                engine::Log::Warning("Could not get texture for asset " + std::to_string(s) + " in surface '" +
                                     TextOrEmpty(surfaces[s]->surfaceId()) + "' " + RegionText(surfaces[s]->textureRegion()) + " of '" +
                                     rt->name + "'");
            }
            // Runs for a failed texture too, so each request made below is matched by one release.
            // It has to follow the drawing, because the texture handle does not own the pixels.
            ZephylInGameAds::ReleaseTextureAsset(*asset);
        }
        // Our render textures keep their pixels, so the copy without mip maps is a plain
        // pixel copy into a pool texture; with mip maps the pixels are read back into a
        // readable one, which is then uploaded for good.
        auto& pool = ZephylInGameAds::TexturePool;
        std::shared_ptr<engine::Texture> atlas;
        if (!mips) {
            atlas = pool.Get(width, height, TextureFormat::RGBA32, false, false);
            if (atlas) {
                engine::Texture::Copy(*rt, 0, 0, width, height, *atlas, 0, 0);
                atlas->Apply();
            }
        } else {
            atlas = pool.Get(width, height, TextureFormat::RGBA32, true, true);
            if (atlas) {
                // The read-back takes its pixels from the active render target, so ours is set for
                // the call and the previous one put back, leaving other rendering undisturbed.
                auto previous = engine::RenderTargets::active;
                engine::RenderTargets::active = rt;
                engine::RenderTargets::ReadPixels({0, 0, float(width), float(height)}, *atlas, 0, 0);
                engine::RenderTargets::active = previous;
                pool.MakeNoLongerReadable(atlas.get());
            }
        }
        if (atlas) {
            atlas->name = rt->name;
            result.Texture = atlas;
            LogUtils::ConditionalLog(ZephylInGameAds::LogFlags, ZephylInGameAdsLogFlags::CreateTexture, "#CCFFFF", Tag,
                                     "Created in-game ad texture '" + textureId + "' [" + std::to_string(index) + "]: " +
                                         ZephylInGameAds::TextureText(atlas.get()) + ". " + pool.GetCurrentMemoryString());
        } else {
            // Without an atlas the creatives are shown nowhere, so the list must not name them.
            result.AssetsInTexture.clear();
        }
        // The temporary goes back before onDone runs, so it is not held while the caller's code
        // starts further work. The atlas took its name from it earlier.
        engine::RenderTargets::ReleaseTemporary(rt);
        onDone(std::move(result));
    };
    // The last Arrive may happen inside this loop, in which case the drawing and onDone are
    // finished before DrawGeneral returns.
    for (size_t s = 0; s < surfaces.size(); ++s) {
        if (!assets[s]) continue;
        ZephylInGameAds::GetTextureAssetAsync(assets[s], [join, s](std::shared_ptr<engine::Texture> t) { join->Arrive(s, std::move(t)); });
    }
}

} // namespace

std::string ZephylInGameAds::TextureText(const engine::Texture* texture) {
    if (!texture) return "null";
    return "'" + texture->name + "' (" + std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + ")";
}

// Doubles from 1 until the side is reached: 600 gives 1024, 512 stays 512, and zero or less gives
// 1. The stop at 2^30 keeps the shift from overflowing an int, so a larger side also gives 2^30.
int ZephylInGameAds::MakePowerOfTwo(int side) {
    int p = 1;
    while (p < side && p < (1 << 30)) p <<= 1;
    return p;
}

// The sizes come from the backend: an atlas (and its drawing surface) that could never fit
// the pool's hard limit is refused before anything is allocated.
bool ZephylInGameAds::FitsTextureMemory(int width, int height) {
    // Four bytes per RGBA pixel: 1024x1024 needs 4194304 bytes. Negative sides count as zero here
    // and are refused by the next line.
    const double bytes = double(std::max(width, 0)) * double(std::max(height, 0)) * 4;   // no 64-bit overflow for any int sides
    if (width > 0 && height > 0 && bytes <= double(TexturePool.AllocatedMemoryLimit())) return true;
    // Converting a double beyond the int64 range is undefined, and two sides near the int maximum
    // give about 1.8e19 bytes, so the logged figure is capped.
    const int64_t shown = bytes < 9e18 ? int64_t(bytes) : INT64_MAX;
    engine::Log::Error("Failed to allocate " + std::to_string(width) + "x" + std::to_string(height) + " texture. Texture size " +
                       AtlasTexturePool::B2MB(shown) + " MB exceeds maximum memory limit. " + TexturePool.GetCurrentMemoryString() + ".");
    return false;
}

// A test creative's picture comes from ZephylTestInGameAds, which keeps no references.
void ZephylInGameAds::ReleaseTextureAsset(ZephylInGameAdAssetData& asset) {
    if (auto* test = dynamic_cast<ZephylInGameAdAssetDataInternal*>(&asset); test && test->IsTestAsset()) return;
    asset.ReleaseTexture();
}

// For a test creative onGet runs before this returns, so callers must have their state ready
// before calling. A failed download is passed on as null.
void ZephylInGameAds::GetTextureAssetAsync(const std::shared_ptr<ZephylInGameAdAssetData>& asset,
                                           std::function<void(std::shared_ptr<engine::Texture>)> onGet) {
    if (auto* test = dynamic_cast<ZephylInGameAdAssetDataInternal*>(asset.get()); test && test->IsTestAsset()) {
        auto size = test->GetTestTextureSize();
        onGet(ZephylTestInGameAds::GetTestInGameAdTexture({size.width, size.height}, test->GetTestTextureIndex()));
        return;
    }
    // The cache owns its textures and keeps them while we hold our reference (given back with
    // the creative's ReleaseTexture), so the handle here does not own.
    asset->GetTexture(TextOrEmpty(asset->campaignId()), [onGet](const std::string&, engine::Texture* texture) {
        onGet(texture ? std::shared_ptr<engine::Texture>(texture, [](engine::Texture*) {}) : nullptr);
    });
}

// Resamples on the CPU, writing straight into the target's pixel array. Source pixels replace what
// was there, alpha included; nothing is blended.
bool ZephylInGameAds::DrawTextureIntoSurface(const ZephylInGameAdSurfaceData& surface, const engine::Texture& texture,
                                             engine::Texture& renderTexture) {
    const ZephylRectInt r = surface.textureRegion();
    const int rw = renderTexture.width(), rh = renderTexture.height();
    // The pixel loop below writes unchecked, so this test is what keeps it inside the target. The
    // sums are made in 64 bits because x + width from the backend could overflow an int and pass
    // as small.
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || int64_t(r.x) + r.width > rw || int64_t(r.y) + r.height > rh) {
        engine::Log::Warning("Region " + RegionText(r) + " out of bounds (" + std::to_string(rw) + "x" + std::to_string(rh) + ").");
        return false;
    }
    const int sw = texture.width(), sh = texture.height();
    // An empty texture has no pixel to sample; the region keeps its fill, yet the call reports
    // success.
    if (sw < 1 || sh < 1) return true;
    const bool bilinear = texture.filterMode == engine::FilterMode::Bilinear;
    const engine::Color32* src = texture.data();
    engine::Color32* dst = renderTexture.data();
    for (int y = 0; y < r.height; ++y) {
        // Maps pixel centres to pixel centres. With 2 source texels over 4 pixels, positions 0 to
        // 3 map to -0.25, 0.25, 0.75 and 1.25. An empty region never gets here, so the division is
        // by at least 1.
        float v = (float(y) + 0.5f) / float(r.height) * float(sh) - 0.5f;
        for (int x = 0; x < r.width; ++x) {
            float u = (float(x) + 0.5f) / float(r.width) * float(sw) - 0.5f;
            engine::Color32 c;
            if (!bilinear) {
                // Adding 0.5 rounds to the nearest texel: in the example above 0.25 picks texel 0
                // and 0.75 picks texel 1. The clamp guards the edges.
                int sx = std::clamp(int(std::floor(u + 0.5f)), 0, sw - 1), sy = std::clamp(int(std::floor(v + 0.5f)), 0, sh - 1);
                c = src[size_t(sy) * size_t(sw) + size_t(sx)];
            } else {
                int x0 = int(std::floor(u)), y0 = int(std::floor(v));
                // The weights must come from the unclamped corner. At u = -0.25 the corner is -1
                // and the weight 0.75, which stays within 0 to 1.
                float fx = u - float(x0), fy = v - float(y0);
                // The right and upper neighbours are derived before x0 and y0 are clamped. For x0
                // = -1 the neighbour is 0, so both samples are the edge texel; clamping first
                // would give 1 and bleed the next texel into the edge.
                int x1 = std::clamp(x0 + 1, 0, sw - 1), y1 = std::clamp(y0 + 1, 0, sh - 1);
                x0 = std::clamp(x0, 0, sw - 1);
                y0 = std::clamp(y0, 0, sh - 1);
                const engine::Color32 &a = src[size_t(y0) * sw + x0], &b = src[size_t(y0) * sw + x1], &cc = src[size_t(y1) * sw + x0],
                                      &d = src[size_t(y1) * sw + x1];
                // Blends along x in both rows, then between the rows along y. Values 100 and 200
                // with fx = 0.25 give 125 for a row.
                auto mix = [&](uint8_t pa, uint8_t pb, uint8_t pc, uint8_t pd) {
                    float top = float(pa) + (float(pb) - float(pa)) * fx, bottom = float(pc) + (float(pd) - float(pc)) * fx;
                    return uint8_t(std::clamp(std::lround(top + (bottom - top) * fy), 0L, 255L));
                };
                c = {mix(a.r, b.r, cc.r, d.r), mix(a.g, b.g, cc.g, d.g), mix(a.b, b.b, cc.b, d.b), mix(a.a, b.a, cc.a, d.a)};
            }
            dst[size_t(r.y + y) * size_t(rw) + size_t(r.x + x)] = c;
        }
    }
    // Pixels were written directly, so the texture has to be told: a render texture is marked as
    // rendered, any other is applied.
    if (auto* rt = dynamic_cast<engine::RenderTexture*>(&renderTexture)) rt->MarkRendered();
    else renderTexture.Apply();
    return true;
}

// Chooses between sharing a creative's texture and drawing an atlas. The shared way needs no pool
// memory, but then the asset reference lives as long as the atlas.
void ZephylInGameAds::SetupSurfacesAsync(const std::shared_ptr<ZephylInGameAdTextureInfoData>& info, int width, int height, int index,
                                         bool mips, std::function<void(ZephylInGameAdTextureWithAssets)> onDone) {
    const auto& surfaces = info->surfaces();
    const ZephylRectInt atlasRect{0, 0, width, height};
    // Sharing needs a single surface covering the whole atlas, such as region (0, 0, 512, 512) in
    // a 512x512 atlas. Requests for mip maps go to DrawGeneral, which makes an atlas that has
    // them.
    if (!mips && surfaces.size() == 1 && surfaces[0] && surfaces[0]->textureRegion() == atlasRect) {
        auto surface = surfaces[0];
        auto asset = GetAdAssetData(surface.get(), index);
        const std::string textureId = TextOrEmpty(info->textureId());
        if (!asset) {
            engine::Log::Warning("No asset found for surface '" + TextOrEmpty(surface->surfaceId()) + "' " + RegionText(surface->textureRegion()) +
                                 " of " + textureId + " (" + std::to_string(index) + ")");
            onDone({});
            return;
        }
        // Captures by value, since the answer may come after this function has returned and its
        // reference parameters are gone.
        GetTextureAssetAsync(asset, [=](std::shared_ptr<engine::Texture> texture) {
            if (!texture) {
                engine::Log::Warning("Could not get texture for asset in surface '" + TextOrEmpty(surface->surfaceId()) + "' " +
                                     RegionText(surface->textureRegion()) + " of " + textureId + " (" + std::to_string(index) + ")");
                // The request is given back even though it brought no texture, as DrawGeneral
                // does.
                ReleaseTextureAsset(*asset);
                onDone({});
                return;
            }
            if (texture->width() == width && texture->height() == height) {
                ZephylInGameAdTextureWithAssets result;
                result.Texture = texture;
                result.AssetsInTexture.push_back(asset);
                // The reference is deliberately kept here and passes to the result;
                // DestroyInGameAdTexture gives it back through this field.
                result.SharedAsset = asset;
                LogUtils::ConditionalLog(LogFlags, ZephylInGameAdsLogFlags::CreateTexture, "#CCFFCC", Tag,
                                         "Using asset as in-game ad texture '" + textureId + "' [" + std::to_string(index) + "]: " +
                                             TextureText(texture.get()) + ".");
                onDone(std::move(result));
                return;
            }
            // The picture has another size and must be stretched. DrawGeneral makes its own
            // request, so this one is given back first.
            ReleaseTextureAsset(*asset);
            DrawGeneral(info, width, height, index, mips, onDone);
        });
        return;
    }
    DrawGeneral(info, width, height, index, mips, std::move(onDone));
}

// Answers with nullopt when there is nothing to build: no surfaces, no usable creative or an
// invalid size. Otherwise the vector has one entry per index, and an entry whose build failed has
// a null texture, so index i keeps its meaning.
void ZephylInGameAds::CreateTexturesWithAssets(const std::shared_ptr<ZephylInGameAdTextureInfoData>& info, int maxTextureCount,
                                               ZephylInGameAdTextureFlags flags, OnAtlasesBuilt onBuilt) {
    const auto& surfaces = info->surfaces();
    if (surfaces.empty()) {
        onBuilt(std::nullopt);
        return;
    }
    bool anyAssets = false;
    for (const auto& surface : surfaces) {
        if (!surface || surface->assets().empty()) continue;
        // Creatives past maxTextureCount appear in no atlas, so they are not fetched.
        int n = std::min(int(surface->assets().size()), maxTextureCount);
        for (int i = 0; i < n; ++i)
            if (const auto& asset = surface->assets()[size_t(i)]) {
                // Asks for every needed picture up front, across all surfaces and indices, before
                // the first atlas build waits for any of them.
                asset->PreDownloadTexture();
                anyAssets = true;
            }
    }
    if (!anyAssets) {
        onBuilt(std::nullopt);
        return;
    }
    int width = info->textureSize().width, height = info->textureSize().height;
    if (width < 1 || height < 1) {
        engine::Log::Warning("Invalid texture size " + SizeText(width, height) + ".");
        onBuilt(std::nullopt);
        return;
    }
    // The surface with the longest list decides the number of atlases. With lists of 3 and 5 and a
    // maximum of 4, four atlases are built, and in the last one the first surface's region stays
    // black.
    int largest = 0;
    for (const auto& surface : surfaces)
        if (surface) largest = std::max(largest, int(surface->assets().size()));
    const int n = std::min(largest, maxTextureCount);
    if (n == 0) {
        onBuilt(std::nullopt);
        return;
    }
    if (HasFlag(flags, ZephylInGameAdTextureFlags::UsePowerOfTwoTexture)) {
        int w2 = MakePowerOfTwo(width), h2 = MakePowerOfTwo(height);
        if (w2 != width || h2 != height)
            engine::Log::Info("Non-power of two texture size " + SizeText(width, height) + ", adjusting to " + SizeText(w2, h2) + ".");
        // A 600x400 atlas becomes 1024x512 while the surface regions keep their pixel positions. A
        // region that filled the old size no longer equals the whole atlas, so such a set is drawn
        // and not shared.
        width = w2;
        height = h2;
    }
    const bool mips = HasFlag(flags, ZephylInGameAdTextureFlags::GenerateMipmaps);
    auto join = std::make_shared<Join<ZephylInGameAdTextureWithAssets>>();
    // Slots and count are complete before the loop starts, because SetupSurfacesAsync may answer
    // immediately.
    join->results.resize(size_t(n));
    join->pending = n;
    join->done = [onBuilt](std::vector<ZephylInGameAdTextureWithAssets>& atlases) { onBuilt(std::move(atlases)); };
    for (int i = 0; i < n; ++i)
        SetupSurfacesAsync(info, width, height, i, mips, [join, i](ZephylInGameAdTextureWithAssets atlas) { join->Arrive(size_t(i), std::move(atlas)); });
}

void ZephylInGameAds::CreateInGameAdTexturesAsync(const std::shared_ptr<ZephylInGameAdTextureInfoData>& inGameAdTextureInfo,
                                                  OnInGameAdTexturesCreated onCreated, int maxTextureCount, ZephylInGameAdTextureFlags flags) {
    if (!inGameAdTextureInfo) throw ZephylArgumentNullError("inGameAdTextureInfo");
    if (maxTextureCount < 1 || maxTextureCount > 4)
        throw ZephylArgumentError("maxTextureCount", "maxTextureCount " + std::to_string(maxTextureCount) + " is out of range [1,4].");
    CreateTexturesWithAssets(inGameAdTextureInfo, maxTextureCount, flags,
                             [inGameAdTextureInfo, onCreated](std::optional<std::vector<ZephylInGameAdTextureWithAssets>> atlases) {
                                 auto set = std::make_shared<ZephylInGameAdTextures>(inGameAdTextureInfo, std::move(atlases));
                                 // Registered before the callback, so GetExistingInGameAdTextures
                                 // already finds the set from inside onCreated. A set without
                                 // atlases is registered as well.
                                 InternalInGameAdTextures.push_back(set);
                                 if (onCreated) onCreated(set);
                             });
}

void ZephylInGameAds::CreateInGameAdTextureAsync(const std::shared_ptr<ZephylInGameAdTextureInfoData>& inGameAdTextureInfo,
                                                 OnInGameAdTextureCreated onCreated, ZephylInGameAdTextureFlags flags) {
    if (!inGameAdTextureInfo) throw ZephylArgumentNullError("inGameAdTextureInfo");
    // Captures by reference, which holds only because it is called before this function returns;
    // the later callback must capture by value.
    auto none = [&] { if (onCreated) onCreated(inGameAdTextureInfo, nullptr); };
    const auto& surfaces = inGameAdTextureInfo->surfaces();
    bool anyAsset = false;
    for (const auto& surface : surfaces)
        if (surface && surface->asset()) {
            surface->asset()->PreDownloadTexture();
            anyAsset = true;
        }
    if (surfaces.empty() || !anyAsset) return none();
    const int width = inGameAdTextureInfo->textureSize().width, height = inGameAdTextureInfo->textureSize().height;
    if (width < 1 || height < 1) {
        engine::Log::Warning("Invalid texture size " + SizeText(width, height) + ".");
        return none();
    }
    SetupSurfacesAsync(inGameAdTextureInfo, width, height, 0, HasFlag(flags, ZephylInGameAdTextureFlags::GenerateMipmaps),
                       [inGameAdTextureInfo, onCreated](ZephylInGameAdTextureWithAssets atlas) {
                           if (onCreated) onCreated(inGameAdTextureInfo, atlas.Texture);
                       });
}

// Works on the shared set itself, so every other holder of the pointer sees the atlases go. A null
// set raises, while a set already destroyed passes through without a second release.
void ZephylInGameAds::DestroyInGameAdTextures(const TexturesPtr& inGameAdTextures) {
    if (!inGameAdTextures) throw ZephylArgumentNullError("inGameAdTextures");
    if (auto& atlases = inGameAdTextures->TexturesWithAssets) {
        for (size_t i = 0; i < atlases->size(); ++i) {
            auto& atlas = (*atlases)[i];
            if (!atlas.Texture) continue;
            DestroyInGameAdTexture(atlas.Texture, inGameAdTextures->TextureInfo.get(), int(i), atlas.SharedAsset);
            // Clearing both handles is what prevents a second release, and it makes
            // IsAssetInTexture answer false from now on. The entry itself stays, so the indices do
            // not shift.
            atlas.Texture.reset();
            atlas.SharedAsset.reset();
        }
    }
    std::erase(InternalInGameAdTextures, inGameAdTextures);
}

// Finds out where the texture came from and gives it back there: to the pool, to the asset cache
// through its creative, or to the generated test textures.
void ZephylInGameAds::DestroyInGameAdTexture(const std::shared_ptr<engine::Texture>& texture, const ZephylInGameAdTextureInfoData* textureInfo,
                                             int surfaceAssetIndex, const std::shared_ptr<ZephylInGameAdAssetData>& sharedAsset) {
    if (!texture) return;
    // Both log texts are made before the release, after which a texture that is not owned by its
    // handle may be gone.
    const std::string text = TextureText(texture.get());
    const std::string id = "'" + (textureInfo ? TextOrEmpty(textureInfo->textureId()) : std::string()) + "' [" + std::to_string(surfaceAssetIndex) + "]";
    if (TexturePool.IsCreatedFromPool(texture.get())) {
        TexturePool.Release(texture);
        LogUtils::ConditionalLog(LogFlags, ZephylInGameAdsLogFlags::DestroyTexture, "#FFCCFF", Tag,
                                 "Released created in-game ad texture " + id + ": " + text + ". " + TexturePool.GetCurrentMemoryString());
    } else if (sharedAsset && !ZephylTestInGameAds::IsTestTexture(texture.get())) {
        // Gives back the reference taken in SetupSurfacesAsync. Test textures are excluded by the
        // condition above because no reference was taken for them.
        sharedAsset->ReleaseTexture();
        LogUtils::ConditionalLog(LogFlags, ZephylInGameAdsLogFlags::DestroyTexture, "#FFCCFF", Tag,
                                 "Released asset used as in-game ad texture " + id + ": " + text + ".");
    } else {
        // A test creative is made again on its next request; holders keep their copy.
        ZephylTestInGameAds::DestroyTestTexture(texture.get());
    }
}

ZephylInGameAds::TexturesPtr ZephylInGameAds::GetExistingInGameAdTextures(const ZephylText& textureId) {
    // Without this test a null id could match a set whose own texture id is null.
    if (!textureId) return nullptr;
    // Walks backwards because new sets are appended, so when two sets share an id the later one
    // wins.
    for (auto it = InternalInGameAdTextures.rbegin(); it != InternalInGameAdTextures.rend(); ++it)
        if (*it && (*it)->TextureInfo && (*it)->TextureInfo->textureId() == textureId) return *it;
    return nullptr;
}

void ZephylInGameAds::SetImpressionUserId(const ZephylText& impressionUserId) {
    InternalImpressionUserId = impressionUserId;
    // The placeholder is for the log only; the id is stored as given, null or empty included.
    LogUtils::ConditionalLog(LogFlags, ZephylInGameAdsLogFlags::SetImpressionUserId, "#FFFFCC", Tag,
                             "Set impression user ID: " + (IsNullOrEmpty(impressionUserId) ? std::string("(No user ID)") : *impressionUserId));
}

void ZephylInGameAds::SetImpressionCamera(engine::Camera* impressionCamera) {
    // Setting one camera replaces the whole previous list, and null clears it. The cameras are
    // held by references that do not keep them alive, hence the lock() when they are read.
    if (impressionCamera) InternalImpressionCameras = std::vector<engine::Ref<engine::Camera>>{engine::Ref<engine::Camera>(impressionCamera)};
    else InternalImpressionCameras.reset();
    LogCamerasSet();
}

void ZephylInGameAds::SetImpressionCameras(const std::vector<engine::Camera*>* impressionCameras) {
    InternalImpressionCameras.reset();
    if (impressionCameras) {
        std::vector<engine::Ref<engine::Camera>> live;
        for (auto* camera : *impressionCameras)
            if (camera) live.emplace_back(camera);
        // Null entries are dropped, and a list holding nothing else leaves the setting null, not
        // an empty vector. Readers therefore have a single state for no cameras.
        if (!live.empty()) InternalImpressionCameras = std::move(live);
    }
    LogCamerasSet();
}

void ZephylInGameAds::LogCamerasSet() {
    // Tested first so that the names are not collected when this kind of logging is off.
    if (!HasFlag(LogFlags, ZephylInGameAdsLogFlags::SetImpressionCameras)) return;
    std::string names;
    if (InternalImpressionCameras) {
        for (size_t i = 0; i < InternalImpressionCameras->size(); ++i) {
            if (i) names += ", ";
            // A camera that no longer exists is skipped, as its name can only be read while it is
            // alive.
            if (auto* camera = (*InternalImpressionCameras)[i].lock()) names += camera->gameObject().name;
        }
    } else {
        names = "(No cameras)";
    }
    LogUtils::Log("#FFFFCC", Tag, "Set impression cameras: " + names);
}

} // namespace QuillfenZephylSDK
