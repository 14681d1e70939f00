// A backend that answers badly: huge, deep, broken, slow or cut-off answers each end in one
// callback with a response code, and the game goes on.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;
using engine::GameObject;

namespace {

// The code is pasted in as raw JSON, so a caller adds the quotes for a text code and can also send
// a bare number such as 1000.0. Nothing is escaped, which lets broken bytes through unchanged.
std::string Envelope(const std::string& code, const std::string& message, const std::string& data = "[]") {
    return R"({"response_code":)" + code + R"(,"message":")" + message + R"(","data":)" + data + "}";
}

void Send(httplib::Response& res, int status, std::string body) {
    res.status = status;
    res.set_content(std::move(body), "application/json");
}

// An answer that promises more than it sends, then drops the connection.
void CutOff(httplib::Response& res, std::string head) {
    // The declared length is four times what is sent. The first call writes the head; the next, at
    // a later offset, returns false, which ends the transfer with three quarters of the body still
    // owed.
    res.set_content_provider(head.size() * 4, "application/json", [head](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        sink.write(head.data(), head.size());
        return true;
    });
}

} // namespace

// Sends the answers one after another through the same client and server, so a client left stuck
// by one answer would also fail the case after it.
TEST(HostileAnswers, EachEndsInOneCallbackWithItsCode) {
    // What the answers send is declared before the server, so it outlives the server's threads.
    const std::string key = "staging-key-7f3a";
    const std::string megabyte(1 << 20, 'm');
    const std::string longField(200000, 'f');
    // The brackets balance, so this is well-formed JSON whose only difficulty is its depth.
    std::string deep = R"({"response_code":"I_OK","data":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // 16 MiB of one repeated character pack into a small body, so the true size shows only while
    // the client unpacks it.
    const std::string bomb = zephyl_test::ZephylTestServer::Gzip(std::string(16 << 20, '0'));
    // Atomic because the test's thread sets it while a server thread reads it.
    std::atomic<bool> stopTrickle{false};
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    zephyl_test::TestCertificate certificate;
    zephyl_test::ZephylTestServer server(certificate);
    ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>(certificate.cert().string()));
    // With all logging on, the check at the end that the key is not in the log covers as much
    // output as possible.
    ZephylWeb::LogFlags = ZephylWebLogFlags::Everything;
    ZephylEvents::LogFlags = ZephylEventsLogFlags::Everything;
    GameObject::Instantiate([&](GameObject& root) {
        auto& sdk = root.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::Test;
        sdk._gameName = "acme";
        sdk._campaignKeyTest = key;
        sdk._testBaseUrl = server.BaseUrl();
        sdk._requestAdvertisingId = false;
    }, nullptr, "ZephylConnect");
    auto& sdk = *ZephylConnectInternal::baseInstance.get();


    struct Case {
        const char* name;
        zephyl_test::ZephylTestServer::Handler answer;
        Code code;
        std::string messageHas;
    };
    // Each case pairs an answer with the code and the piece of message its callback must bring.
    // For the invalid UTF-8, the bytes E9 and FF must each come back as the replacement character
    // U+FFFD, which is EF BF BD in UTF-8.
    const std::vector<Case> cases{
        {"a 1 MB message on a 500",
         [&](auto&, auto& res) { Send(res, 500, Envelope(R"("E_SERVICE_UNAVAILABLE")", megabyte)); }, Code::EServiceUnavailable, "mmmm"},
        {"a 401 quoting the API key",
         [&](auto&, auto& res) { Send(res, 401, Envelope(R"("E_INVALID_API_KEY")", "the key " + key + " is unknown")); },
         Code::EInvalidApiKey, "is unknown"},
        {"a 200 with a 200,000-character field",
         [&](auto&, auto& res) {
             Send(res, 200, Envelope(R"("I_OK")", "ok", R"([{"campaign_id":"c1","campaign_name":")" + longField + R"("}])"));
         },
         Code::IOk, "ok"},
        {"200,000 nested arrays", [&](auto&, auto& res) { Send(res, 200, deep); }, Code::EUnknown, ""},
        {"a gzip bomb",
         [&](auto&, auto& res) {
             res.set_header("Content-Encoding", "gzip");
             res.set_content(bomb, "application/json");
         },
         Code::ENetworkError, "network error"},
        {"invalid UTF-8", [&](auto&, auto& res) { Send(res, 200, Envelope(R"("I_OK")", "caf\xE9 \xFF!")); }, Code::IOk,
         "caf\xEF\xBF\xBD \xEF\xBF\xBD!"},
        {"a response code sent as 1000.0", [&](auto&, auto& res) { Send(res, 200, Envelope("1000.0", "ok")); }, Code::IOk, "ok"},
        {"a reset mid-body", [&](auto&, auto& res) { CutOff(res, R"({"response_code":"I_OK","mess)"); }, Code::ENetworkError,
         "network error"},
        {"a trickle",
         [&](auto&, auto& res) {
             // Data keeps arriving, a space every 200 ms after the opening, so the connection is
             // never silent for long. Spaces are legal between JSON tokens, so the body stays
             // unfinished rather than wrong, and the client has to give up by itself.
             res.set_chunked_content_provider("application/json", [&](size_t offset, httplib::DataSink& sink) {
                 // 24 is the exact length of the text without its escaping backslashes.
                 if (offset == 0) return sink.write("{\"response_code\":\"I_OK\",", 24);
                 std::this_thread::sleep_for(std::chrono::milliseconds(200));
                 return !stopTrickle && sink.write(" ", 1);
             });
         },
         Code::ENetworkError, "network error"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/prize_distribution/acme/campaigns";
        server.On(path, c.answer);   // the latest handler for a path answers
        int callbacks = 0;
        Code code = Code::IUnknown;
        std::string message;
        sdk.RequestCampaigns(std::string("u1"), [&](auto&, auto&, Code got, const std::string& m) {
            ++callbacks;
            code = got;
            message = m;
        });
        ASSERT_TRUE(zephyl_test::PumpUntil(world, [&] { return callbacks > 0; }, 60));
        // A few more frames give a wrongly repeated callback time to arrive before the count is
        // checked.
        for (int i = 0; i < 5; ++i) world.Frame();
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(code, c.code);
        // One of the messages is a megabyte long, so a failure prints just its first 200
        // characters.
        EXPECT_NE(message.find(c.messageHas), std::string::npos) << message.substr(0, 200);
        EXPECT_FALSE(sdk.networkActive());   // the single-request gate is open again
    }
    // Lets a trickle handler that is still running finish at its next wake, so that it does not
    // hold up the server's shutdown.
    stopTrickle = true;
    // The 401 answer quotes the key in its message, so this fails if that text reaches the log
    // unmasked.
    EXPECT_FALSE(log.Contains(key));
    EXPECT_TRUE(log.Contains("larger than the"));   // the bomb's cut-off is named in the log
    // The framework and the log flags are static and would carry over into later tests, so they
    // are reset along with the object.
    GameObject::DestroyImmediate(&sdk.gameObject());
    ZephylWeb::LogFlags = ZephylWebLogFlags::None;
    ZephylEvents::LogFlags = ZephylEventsLogFlags::None;
    ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>());
}
