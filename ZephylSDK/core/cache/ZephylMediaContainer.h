#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"

namespace QuillfenZephylSDK {

// A record that carries media; read by the media views.
class ZephylMediaContainer {
public:
    virtual ~ZephylMediaContainer() = default;
    virtual const ZephylText& id() const = 0;
    virtual bool hasImageMedia() const = 0;
    virtual bool hasVideoMedia() const = 0;
    virtual void GetTexture(const std::string& cookie, OnTextureGet onGet) = 0;
    virtual void GetVideoURL(const std::string& cookie, OnVideoGet onGet) = 0;
    virtual void ClearCache() = 0;
};

} // namespace QuillfenZephylSDK
