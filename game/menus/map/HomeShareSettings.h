#pragma once
// Where the home page's share points: the app-store page on Android, the beta-test invitation
// elsewhere (asset "HomeShareSettings"). The join code is an invitation, kept here and not in
// the code.
#include "engine/core/Assets.h"

#include <cctype>
#include <string>

namespace Korvella::Core {

struct HomeShareSettings {
    std::string storeHost = "play.google.com";
    std::string applicationId = "com.quillfen.korvella";
    std::string betaHost = "testflight.apple.com";
    std::string betaJoinCode;

    std::string StoreLink() const { return "https://" + storeHost + "/store/apps/details?id=" + applicationId; }
    std::string BetaLink() const { return "https://" + betaHost + "/join/" + betaJoinCode; }

    void Read(engine::AssetReader& r) {
        r.Optional("storeHost", storeHost);
        r.Optional("applicationId", applicationId);
        r.Optional("betaHost", betaHost);
        r("betaJoinCode", betaJoinCode);
        if (storeHost.empty()) r.Fail("storeHost", "the store host is empty");
        if (betaHost.empty()) r.Fail("betaHost", "the beta-test host is empty");
        if (betaJoinCode.size() != 8) r.Fail("betaJoinCode", "a join code has eight characters");
        // They go into a link: letters, digits, dots and dashes only.
        auto plain = [&r](const char* field, const std::string& value) {
            for (char c : value)
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'))
                    r.Fail(field, "only letters, digits, dots and dashes");
        };
        plain("storeHost", storeHost);
        plain("applicationId", applicationId);
        plain("betaHost", betaHost);
        plain("betaJoinCode", betaJoinCode);
    }
};

} // namespace Korvella::Core
