#include "ZephylSDK/core/util/SceneObjectUtils.h"

namespace QuillfenZephylSDK {

std::string SceneObjectUtils::GetSceneObjectPath(const engine::GameObject* obj, const char* separator) {
    if (!separator) throw ZephylArgumentNullError("separator");
    if (!obj || obj->IsDestroyed()) return "";
    std::vector<const engine::GameObject*> chain;
    for (const engine::Transform* t = &obj->transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    std::string path;
    for (size_t i = chain.size(); i-- > 0;) {
        path += chain[i]->name;
        if (i > 0) path += separator;
    }
    return path;
}

void SceneObjectUtils::SetSceneObjectsActive(const std::vector<engine::GameObject*>* objects, bool active) {
    if (!objects) return;
    for (auto* o : *objects)
        if (o && !o->IsDestroyed()) o->SetActive(active);
}

} // namespace QuillfenZephylSDK
