#pragma once
// The HTTP back end over the engine's web requests as they come: the engine follows the
// redirects (up to the request's count) and the request's time-out bounds the whole transfer.
// A request with a body is an upload of JSON; one without is a GET, whatever its method says
// is then sent as the method. Transport failures come back with the engine's error text.
#include "ZephylSDK/core/web/IZephylWebFramework.h"

#include <string>

namespace QuillfenZephylSDK {

class ZephylEngineWebFramework final : public IZephylWebFramework {
public:
    void SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) override;

    // The same text the other back end sends, built once.
    static const std::string& UserAgent();
};

} // namespace QuillfenZephylSDK
