#pragma once
// Materials are named property maps with the name of the shader that draws them.
// Shaders are C++ functions registered by name (see Shaders.h); they read the properties.
//
//   auto curb = std::make_shared<engine::Material>(*authoredCurbMaterial);   // a copy
//   curb->SetFloat("_Tiling", length * tiling);
//   curb->SetColor("_Color1", theme.curbTwo);
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Texture;

using MaterialValue = std::variant<float, Color, glm::vec4, std::shared_ptr<Texture>, std::vector<glm::vec4>>;

// Named values; the base of materials and of per-renderer property blocks.
class PropertyMap {
public:
    void SetFloat(const std::string& name, float v) { values_[name] = v; }
    void SetColor(const std::string& name, Color v) { values_[name] = v; }
    void SetVector(const std::string& name, glm::vec4 v) { values_[name] = v; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> v) { values_[name] = std::move(v); }
    void SetVectorArray(const std::string& name, std::vector<glm::vec4> v) { values_[name] = std::move(v); }

    bool HasProperty(const std::string& name) const { return values_.contains(name); }
    float GetFloat(const std::string& name, float fallback = 0) const { return Get<float>(name).value_or(fallback); }
    Color GetColor(const std::string& name, Color fallback = Color::White()) const { return Get<Color>(name).value_or(fallback); }
    glm::vec4 GetVector(const std::string& name, glm::vec4 fallback = {}) const { return Get<glm::vec4>(name).value_or(fallback); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const { return Get<std::shared_ptr<Texture>>(name).value_or(nullptr); }
    std::vector<glm::vec4> GetVectorArray(const std::string& name) const { return Get<std::vector<glm::vec4>>(name).value_or(std::vector<glm::vec4>{}); }
    const MaterialValue* Find(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }
    bool empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    const std::map<std::string, MaterialValue>& values() const { return values_; }

private:
    template <class T> std::optional<T> Get(const std::string& name) const {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }
    std::map<std::string, MaterialValue> values_;
};

class Material : public PropertyMap {
public:
    explicit Material(std::string shaderName = "Sprites/Default") : shader(std::move(shaderName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::string shader;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    static const std::shared_ptr<Material>& Default();
};

// Values that override a shared material for one renderer without copying the material.
class MaterialPropertyBlock : public PropertyMap {};

} // namespace engine
