#pragma once
// Places an in-game ad surface while a scene is being edited: it generates the ad's mesh (a
// flat or bent rectangle of a format and size, with a preview material), snaps it onto the
// surface behind it and files it into the ad group of its texture id, making the group when
// needed. It acts only while editing (`EditingScene`, set by the editing harness); in the
// game it does nothing.
//
// Our engine has no 3D colliders: the snap casts rays against the triangles of the other mesh
// holders of the scene, from the tool's position and its bounds' corners.
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdGroup.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

enum class ZephylInGameAdFormat { Landscape = 0, Portrait = 1, Square = 2, Custom = 3 };
enum class ZephylInGameAdBend { Convex = 0, Concave = 1 };
enum class TrySnapToSurfaceResult { Success = 0, MissingMesh = 1, SurfaceNotFound = 2 };

class ZephylInGameAdTool final : public engine::Behaviour {
public:
    struct FormatData {
        std::shared_ptr<engine::Material> PreviewMaterial;
        bool PreviewMaterialLoaded = false;
        std::string TextureId;
        ZephylRectInt TextureRegion;
    };

    static constexpr float MinSize = 1, MaxSize = 20, MinRadius = 0, MaxRadius = 0.5f, MinAngle = 0, MaxAngle = 90;
    static constexpr int MinSmoothness = 1, MaxSmoothness = 128;
    static constexpr std::array<const char*, 3> DefaultPreviewMaterialResourcePaths{
        "ZephylInGameAds/ZephylInGameAdToolMaterial_Landscape", "ZephylInGameAds/ZephylInGameAdToolMaterial_Portrait",
        "ZephylInGameAds/ZephylInGameAdToolMaterial_Square"};
    static constexpr std::array<const char*, 3> DefaultAdGroupMaterialResourcePaths{
        "ZephylInGameAds/ZephylInGameAdMaterialDefault_Landscape", "ZephylInGameAds/ZephylInGameAdMaterialDefault_Portrait",
        "ZephylInGameAds/ZephylInGameAdMaterialDefault_Square"};

    // Whether a scene is being edited (not played); the editing harness sets it.
    static inline bool EditingScene = false;
    static bool IsAllowed() { return EditingScene; }
    // Loads an authored material by resource path; null when there is none (no loader: none).
    static inline std::function<std::shared_ptr<engine::Material>(const std::string&)> LoadMaterial;

    // Authored settings.
    ZephylInGameAdFormat _format = ZephylInGameAdFormat::Landscape;
    FormatData _customFormatData{nullptr, true, "MyTextureID", {0, 0, 128, 128}};
    float _size = 5;          // the longer side, local units
    float _radius = 0;        // bent edge length at 90 degrees, share of the width
    float _angle = 90;        // degrees
    int _smoothness = 32;     // quads per bent edge
    ZephylInGameAdBend _bend = ZephylInGameAdBend::Convex;
    float _maxSnapToSurfaceDistance = 50;
    float _snapToSurfaceOffset = 0.01f;

    engine::MeshFilter& meshFilter();
    FormatData GetFormatData();
    void RebuildMesh() { RebuildMesh(GetFormatData()); }
    void RebuildMesh(const FormatData& data);
    TrySnapToSurfaceResult TrySnapToSurface();
    // What the editing interface calls after it changed a setting (or reset the component).
    void MarkDirty() {
        if (IsAllowed()) _dirty = true;
    }
    const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }

    static FormatData GetDefaultFormatData(int format);
    static void ResetDefaultFormatData();
    static float GetAspectRatio(const FormatData& data);
    static glm::vec2 GetSize(float aspect, float size);
    glm::vec2 GetExtents(const FormatData& data) const { return GetSize(GetAspectRatio(data), _size) * 0.5f; }
    static glm::vec4 GetUVRegion(const FormatData& data);
    float GetBendDirection() const { return _bend == ZephylInGameAdBend::Concave ? -1.0f : 1.0f; }

    static ZephylInGameAdGroup& GetOrCreateAdGroup(engine::GameObject& object, const std::string& textureId, ZephylInGameAdFormat format);
    static ZephylInGameAdGroup* GetExistingAdGroupByTextureId(const std::string& textureId);
    static std::vector<ZephylInGameAdGroup*> GetCurrentAdGroupsForAd(const engine::GameObject& ad);
    static void AddAdToAdGroup(engine::GameObject& ad, ZephylInGameAdGroup& group);
    static void RemoveAdFromAdGroup(const engine::GameObject& ad, ZephylInGameAdGroup& group);
    static void RemoveAdFromAdGroupWithDestroy(const engine::GameObject& ad, ZephylInGameAdGroup& group);
    static std::shared_ptr<engine::Material> GetDefaultAdGroupMaterialForFormat(int format);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshAdGroup(const FormatData& data);

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<engine::Mesh> _mesh;
    bool _dirty = false;
};

} // namespace QuillfenZephylSDK
