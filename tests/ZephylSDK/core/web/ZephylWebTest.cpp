/*
 * Runs web requests against local test servers and checks what the callback receives, covering
 * both web back ends, the masking of secrets in logs, user agent strings and HTTPS trust. Most
 * tests go through a fixture whose Send starts a request via ZephylWeb, steps the world until the
 * callback has run and returns the response. Failures arrive the same way as answers, as a
 * response with status 0 and a description. ZephylWeb keeps its framework type, log flags and size
 * cap as static settings shared by the tests, so whatever a test changes has to be put back.
 */
#include "ZephylSDK/core/web/ZephylEngineWebFramework.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/core/MainThread.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace QuillfenZephylSDK;
using zephyl_test::PumpUntil;
using zephyl_test::ZephylTestServer;

namespace {

// Sends one request through ZephylWeb and steps frames until its callback has run.
class WebFixture : public ::testing::Test {
protected:
    // The callback writes to locals by reference, so the frames are stepped here, before those
    // locals go out of scope. Besides returning the response, this checks for each request that
    // the callback ran once and on the main thread.
    ZephylWebResponse Send(const ZephylWebRequest& request) {
        std::optional<ZephylWebResponse> response;
        int calls = 0;
        bool onMainThread = false;
        ZephylWeb::SendWebRequest(request, [&](ZephylWebResponse r) {
            ++calls;
            onMainThread = engine::MainThread::IsMainThread();
            response = std::move(r);
        });
        EXPECT_TRUE(PumpUntil(world, [&] { return calls > 0; }));
        // One more frame gives a wrongly repeated callback the chance to run before the count is
        // compared with 1.
        world.Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(onMainThread);
        // If the pump gave up, an empty response is returned, so the test goes on to report its
        // other expectations instead of throwing.
        return response.value_or(ZephylWebResponse());
    }

    // Runs after each test, also after one that stopped at a failed ASSERT, so a test may switch
    // the back end or turn on logging without restoring them itself.
    void TearDown() override {
        ZephylWeb::SetFrameworkType(ZephylWebFrameworkType::Zephyl);
        ZephylWeb::LogFlags = ZephylWebLogFlags::None;
    }

    // Members are destroyed in reverse order: the server goes first, then the log capture, and the
    // world last.
    engine::testing::World world;
    engine::testing::LogCapture log;
    ZephylTestServer server;
};

} // namespace

TEST_F(WebFixture, PostsJsonAndReadsTheAnswer) {
    server.Reply("/echo", 200, R"({"ok":true})");
    auto r = Send(ZephylWebRequest::Post(server.Url("/echo"), R"({"a":1})"));
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.StatusDescription, "OK");
    EXPECT_EQ(r.Data, R"({"ok":true})");
    EXPECT_FALSE(r.IsHttpError());
    EXPECT_FALSE(r.IsNetworkError());
    auto req = server.Requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.body, R"({"a":1})");
    // The charset is part of what this back end sends; the engine back end sends the bare media
    // type, as its own test shows.
    EXPECT_EQ(req.contentType, "application/json; charset=utf-8");
    EXPECT_EQ(req.userAgent, ZephylWebFramework::UserAgent());
    // Only the presence of gzip is checked, so further encodings may be offered as well.
    EXPECT_NE(req.acceptEncoding.find("gzip"), std::string::npos);
}

TEST_F(WebFixture, HttpErrorsKeepTheirBody) {
    server.Reply("/missing", 404, R"({"response_code":"E_INVALID_GAME"})");
    server.Reply("/broken", 500, "<html>oops</html>", "text/html");
    auto r = Send(ZephylWebRequest::Post(server.Url("/missing"), "{}"));
    EXPECT_EQ(r.StatusCode, 404);
    EXPECT_TRUE(r.IsHttpError());
    EXPECT_EQ(r.Data, R"({"response_code":"E_INVALID_GAME"})");
    // A body that is not JSON is handed over untouched, so code that parses Data must be ready for
    // HTML on an error status.
    auto b = Send(ZephylWebRequest::Get(server.Url("/broken")));
    EXPECT_EQ(b.StatusCode, 500);
    EXPECT_EQ(b.StatusDescription, "Internal Server Error");
    EXPECT_EQ(b.Data, "<html>oops</html>");
}

TEST_F(WebFixture, GzipBodiesAreDecoded) {
    std::string big(5000, 'z');
    server.On("/gz", [&](const httplib::Request&, httplib::Response& res) {
        // The handler compresses the body itself and labels it with the header. The client must
        // undo that, since Data has to equal the 5000 plain characters.
        res.set_header("Content-Encoding", "gzip");
        res.set_content(ZephylTestServer::Gzip(big), "application/octet-stream");
    });
    auto r = Send(ZephylWebRequest::Get(server.Url("/gz")));
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Data, big);
}

TEST_F(WebFixture, RedirectsRewriteTheMethodAsTheStatusSays) {
    struct Case { const char* method; int status; const char* followMethod; bool keepsBody; };
    // POST turns into a GET without a body on 301, 302 and 303, but 307 repeats the method and the
    // body. PUT is rewritten by 303 only; on 302 it stays a PUT and keeps its body.
    for (auto c : {Case{"POST", 301, "GET", false}, Case{"POST", 302, "GET", false}, Case{"POST", 303, "GET", false},
                   Case{"POST", 307, "POST", true}, Case{"PUT", 302, "PUT", true}, Case{"PUT", 303, "GET", false},
                   Case{"GET", 301, "GET", false}}) {
        // A fresh server per case keeps the recorded requests apart: index 0 is the call to /from
        // and index 1 the one that followed the redirect.
        ZephylTestServer s;
        s.On("/from", [&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_header("Location", s.Url("/to"));
        });
        s.Reply("/to", 200, "landed");
        // A GET is built with a null body rather than an empty one.
        ZephylWebRequest req(s.Url("/from"), c.method, std::string(c.method) == "GET" ? ZephylText() : ZephylText("{\"x\":1}"));
        auto r = Send(req);
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status));
        EXPECT_EQ(r.StatusCode, 200);
        EXPECT_EQ(r.Data, "landed");
        auto reqs = s.Requests();
        // This has to be an ASSERT, because the next lines read the second entry.
        ASSERT_EQ(reqs.size(), 2u);
        EXPECT_EQ(reqs[1].method, c.followMethod);
        EXPECT_EQ(reqs[1].body, c.keepsBody ? "{\"x\":1}" : "");
    }
}

TEST_F(WebFixture, FinalAnswersAmongTheThreeHundreds) {
    server.On("/304", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 304;
        // Location is set on purpose: its presence alone must not make the client follow a 304 or
        // a 308.
        res.set_header("Location", server.Url("/elsewhere"));
    });
    server.On("/308", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 308;
        res.set_header("Location", server.Url("/elsewhere"));
        res.set_content("permanent", "text/plain");
    });
    EXPECT_EQ(Send(ZephylWebRequest::Get(server.Url("/304"))).StatusCode, 304);
    auto r = Send(ZephylWebRequest::Get(server.Url("/308")));
    EXPECT_EQ(r.StatusCode, 308);
    EXPECT_EQ(r.Data, "permanent");
    EXPECT_EQ(server.RequestCount(), 2u);   // neither was followed
}

TEST_F(WebFixture, RedirectChainsStopAfterThirtyTwo) {
    server.On("/r", [&](const httplib::Request& req, httplib::Response& res) {
        // Each answer redirects to the same path with n lowered by one, so n is the number of
        // redirects still to come.
        int left = std::stoi(req.get_param_value("n"));
        if (left == 0) {
            res.set_content("end", "text/plain");
            return;
        }
        res.status = 302;
        res.set_header("Location", server.Url("/r?n=" + std::to_string(left - 1)));
    });
    auto ok = Send(ZephylWebRequest::Get(server.Url("/r?n=32")));
    EXPECT_EQ(ok.StatusCode, 200);
    EXPECT_EQ(ok.Data, "end");
    // Starting at 32, the client sends the first request and follows 32 redirects, which makes 33
    // requests.
    EXPECT_EQ(server.RequestCount(), 33u);

    auto tooMany = Send(ZephylWebRequest::Get(server.Url("/r?n=33")));
    // Starting at 33, the 32 allowed redirects lead to n=1, whose answer is one more redirect.
    // That last 302 is what the caller gets, with the reason added to its description and no body.
    EXPECT_EQ(tooMany.StatusCode, 302);
    EXPECT_EQ(tooMany.StatusDescription, "Found - Redirect limit exceeded.");
    EXPECT_EQ(tooMany.Data, "");
}

TEST_F(WebFixture, RedirectsThatCannotBeFollowed) {
    struct Case { int status; std::string location; std::string message; };  // the description is the reason phrase, " - ", the message
    std::vector<Case> cases{
        {300, "", "Ambiguous redirect."},
        {305, server.Url("/x"), "Proxy not supported."},
        {306, server.Url("/x"), "Invalid status code: 306"},
        {302, "", "Response header is missing Location."},
        {302, "/relative", "Response header Location is not an absolute URL."},
        {301, "file:///etc/passwd", "Redirect to a URL that is not http or https refused."},
        {307, "ftp://127.0.0.1/x", "Redirect to a URL that is not http or https refused."},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto& c = cases[i];
        // All cases share the fixture's server, so each one gets a path of its own, from /bad0 to
        // /bad6.
        std::string path = "/bad" + std::to_string(i);
        // The case is captured by value, so the handler owns its status and location and does not
        // depend on the loop's reference.
        server.On(path, [c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            if (!c.location.empty()) res.set_header("Location", c.location);
        });
        size_t before = server.RequestCount();
        auto r = Send(ZephylWebRequest::Post(server.Url(path), "{}"));
        EXPECT_EQ(r.StatusCode, c.status) << path;
        const std::string suffix = " - " + c.message;
        // The size comparison demands a reason phrase in front of the suffix, and it also keeps
        // the unsigned subtraction below from wrapping around when the description is short.
        EXPECT_TRUE(r.StatusDescription.size() > suffix.size() &&
                    r.StatusDescription.compare(r.StatusDescription.size() - suffix.size(), suffix.size(), suffix) == 0)
            << r.StatusDescription;
        EXPECT_EQ(r.Data, "");
        // Exactly one new request means the target was not contacted, which matters most for the
        // 305 and 306 cases, as their Location points back at this server.
        EXPECT_EQ(server.RequestCount(), before + 1) << path;
    }
    // Each refused redirect must also leave at least one line at error level.
    EXPECT_GE(log.Count(engine::LogLevel::Error), cases.size());
}

TEST_F(WebFixture, TimeOutPerExchangeAndNoLimitAtZero) {
    server.On("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content("late", "text/plain");
    });
    // The second argument is the time-out in seconds. The handler sleeps for 2.5 s, so 1 second
    // runs out, while 0 further down means waiting as long as it takes.
    auto timedOut = Send(ZephylWebRequest::Get(server.Url("/slow"), 1));
    EXPECT_EQ(timedOut.StatusCode, 0);
    EXPECT_EQ(timedOut.StatusDescription, "ZephylWebFramework: Timeout after 1 seconds");
    EXPECT_TRUE(timedOut.IsNetworkError());
    auto patient = Send(ZephylWebRequest::Get(server.Url("/slow"), 0));
    EXPECT_EQ(patient.StatusCode, 200);
    EXPECT_EQ(patient.Data, "late");
}

TEST_F(WebFixture, TheTimeOutBoundsAWholeRedirectChain) {
    // Each hop answers well within the time-out; together they take longer.
    server.On("/hop", [&](const httplib::Request& req, httplib::Response& res) {
        // With 300 ms per hop, answers come at about 0.3, 0.6 and 0.9 s, and the fourth request is
        // still open when the second is up. Hence at most four requests; a time-out restarted for
        // each hop would let the chain run on to the redirect limit.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.status = 302;
        res.set_header("Location", server.Url("/hop?n=" + std::to_string(std::stoi(req.get_param_value("n")) + 1)));
    });
    auto r = Send(ZephylWebRequest::Get(server.Url("/hop?n=0"), 1));
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_EQ(r.StatusDescription, "ZephylWebFramework: Timeout after 1 seconds");
    EXPECT_LE(server.RequestCount(), 4u);
}

TEST_F(WebFixture, AnAnswerPastTheCapStopsAsANetworkError) {
    // The cap is static, and TearDown does not reset it, so it is saved here and restored straight
    // after the two requests, ahead of the checks.
    const int64_t cap = ZephylWeb::MaxAnswerBytes;
    ZephylWeb::MaxAnswerBytes = 1000;
    // One byte over the cap fails and exactly 1000 bytes pass, so the limit is inclusive. The
    // oversized answer is dropped whole: the caller gets no partial data.
    server.Reply("/big", 200, std::string(1001, 'b'), "text/plain");
    server.Reply("/fits", 200, std::string(1000, 'f'), "text/plain");
    auto big = Send(ZephylWebRequest::Get(server.Url("/big")));
    auto fits = Send(ZephylWebRequest::Get(server.Url("/fits")));
    ZephylWeb::MaxAnswerBytes = cap;
    EXPECT_EQ(big.StatusCode, 0);
    EXPECT_EQ(big.StatusDescription, "The answer is larger than the 1000 bytes allowed.");
    EXPECT_EQ(big.Data, "");
    EXPECT_EQ(fits.StatusCode, 200);
    EXPECT_EQ(fits.Data.size(), 1000u);
}

TEST_F(WebFixture, ConnectionFailuresAndRefusedSchemesAreResponses) {
    int port;
    {
        // This server exists only to obtain a port number. It is gone at the closing brace, so the
        // request below should find nothing listening there.
        ZephylTestServer gone;
        port = gone.port();
    }
    auto refused = Send(ZephylWebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x"));
    EXPECT_EQ(refused.StatusCode, 0);
    // The wording of a failed connection is left open; only an empty description would be wrong.
    EXPECT_FALSE(refused.StatusDescription.empty());
    EXPECT_EQ(refused.Data, "");

    // An empty or malformed URL gets the same answer as an unsupported scheme, so callers have one
    // failure to handle for all of them.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "", "not a url", "gopher://x"}) {
        auto r = Send(ZephylWebRequest::Get(url));
        EXPECT_EQ(r.StatusCode, 0) << url;
        EXPECT_EQ(r.StatusDescription, "Only http and https URLs can be requested.") << url;
    }
}

TEST_F(WebFixture, MissingFrameworkAnswersAtOnce) {
    ZephylWeb::SetFrameworkType(ZephylWebFrameworkType(7));   // a type with no back end
    EXPECT_EQ(ZephylWeb::Framework(), nullptr);
    // Even without a back end the callback must run, once and on the main thread, as Send checks;
    // a caller waiting for its answer is not left hanging.
    auto r = Send(ZephylWebRequest::Get(server.Url("/x")));
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_EQ(r.StatusDescription, "ZephylWeb is missing framework. Set it via SetFrameworkType.");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(WebFixture, TheEngineBackEndFollowsRedirectsItselfAndSendsJsonUploads) {
    ZephylWeb::SetFrameworkType(ZephylWebFrameworkType::Engine);
    ASSERT_NE(ZephylWeb::Framework(), nullptr);
    server.On("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // Method, content type and body are echoed as one line, so a single comparison shows what
        // arrived after the redirect.
        res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
    });
    server.On("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", server.Url("/echo"));
    });
    auto posted = Send(ZephylWebRequest::Post(server.Url("/moved"), R"({"a":1})"));
    EXPECT_EQ(posted.StatusCode, 200);
    // This back end leaves the description empty on success, where the other one gives "OK", so
    // code should not rely on it being filled.
    EXPECT_EQ(posted.StatusDescription, "");
    EXPECT_EQ(posted.Data, R"(POST application/json {"a":1})");
    // The last recorded request is the one made after the redirect, so the user agent is shown to
    // survive the hop.
    EXPECT_EQ(server.Requests().back().userAgent, ZephylEngineWebFramework::UserAgent());

    auto got = Send(ZephylWebRequest::Get(server.Url("/echo")));
    // The two trailing spaces surround nothing: a GET carries neither a content type nor a body.
    EXPECT_EQ(got.Data, "GET  ");
    // The third argument limits the redirects. At 0 the 307 itself is the answer rather than an
    // error.
    auto notFollowed = Send(ZephylWebRequest::Get(server.Url("/moved"), 15, 0));
    EXPECT_EQ(notFollowed.StatusCode, 307);

    server.On("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content("late", "text/plain");
    });
    auto timedOut = Send(ZephylWebRequest::Get(server.Url("/slow"), 1));
    EXPECT_EQ(timedOut.StatusCode, 0);
    EXPECT_TRUE(timedOut.IsNetworkError());
    // Unlike the other back end, the exact time-out text is not fixed here.
    EXPECT_FALSE(timedOut.StatusDescription.empty());
}

TEST_F(WebFixture, LogsOneLineEachWayWithSecretsMasked) {
    server.Reply("/api", 200, R"({"response_code":"I_OK","data":{"redemption_code":"WIN-1234","png_code":"iVBOR"}})");
    ZephylWeb::LogFlags = ZephylWebLogFlags::Everything;
    Send(ZephylWebRequest::Post(server.Url("/api"),
                                R"({"user_id":"u1","email":"player@example.org","key":"sekrit-key","advertising_id":"ad-123"})"));
    auto texts = log.Texts();
    std::vector<std::string> lines;
    // "ZephylWebRe" is the common start of both tags, so this picks the request and response lines
    // and ignores whatever else was logged.
    for (auto& t : texts)
        if (t.find("ZephylWebRe") != std::string::npos) lines.push_back(t);
    ASSERT_EQ(lines.size(), 2u);
    // A reverse find limited to position 0 can only match at the start, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(lines[0].rfind("<color=#00FFFF>ZephylWebRequest:</color> " + server.Url("/api") + " - POST - ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("<color=#FFFF00>ZephylWebResponse:</color> 200 - OK - ", 0), 0u);
    // The search covers everything captured, not just the two lines counted above, so a secret
    // leaking through another log call fails too.
    for (const char* secret : {"player@example.org", "sekrit-key", "ad-123", "WIN-1234", "iVBOR"})
        for (auto& t : texts) EXPECT_EQ(t.find(secret), std::string::npos) << t;
    // The user id stays readable, which shows that values are masked by field and the body is not
    // blanked out as a whole.
    EXPECT_NE(lines[0].find("\"user_id\":\"u1\""), std::string::npos);
}

TEST(ZephylWebRedaction, MasksSecretsInAndOutsideJson) {
    struct Case { std::string in, out; };
    // Masking works on plain text, so it copes with JSON inside other text, with nested objects
    // and with JSON that breaks off. The second case shows that the space after the colon is lost
    // when a value is masked. E-mail addresses are masked anywhere, even inside the value of a
    // harmless field such as message.
    for (auto& c : {Case{R"(x - {"key":"k","n":{"email":"a@b.co"}} - y)", R"(x - {"key":"***","n":{"email":"***"}} - y)"},
                    Case{R"(broken {"key": "k", )", R"(broken {"key":"***", )"},
                    Case{"mail me at joe.doe@mail.example.com now", "mail me at *** now"},
                    Case{R"({"message":"bad address x@y.org"})", R"({"message":"bad address ***"})"},
                    Case{"plain", "plain"}})
        EXPECT_EQ(ZephylWeb::RedactForLog(c.in), c.out);
}

TEST(ZephylWebRedaction, TheRequestsOwnSecretsAreMaskedWhereverTheAnswerEchoesThem) {
    // Values come back in the order of the body and with JSON escapes decoded: the escaped slash
    // turns into a plain one, so the code is also found where an answer prints it unescaped. The
    // user id is not treated as a secret.
    auto secrets = ZephylWeb::SecretsOf(R"({"key":"api-key-123","user_id":"u","email":"joe@x.io","redemption_code":"AB\/12"})");
    EXPECT_EQ(secrets, (std::vector<std::string>{"api-key-123", "joe@x.io", "AB/12"}));
    // These answers are not JSON, so no field name marks the values; they are found only because
    // the request's own secrets are passed along.
    EXPECT_EQ(ZephylWeb::RedactForLog("401 - Unauthorized - the key api-key-123 is unknown; code AB/12", secrets),
              "401 - Unauthorized - the key *** is unknown; code ***");
    EXPECT_EQ(ZephylWeb::RedactForLog("key k", {"k"}), "key k");   // too short to be searched for
}

TEST(ZephylWebRedaction, MegabyteTextsOfNearMatchesAreMaskedInOnePass) {
    // Texts that a backtracking pattern would chew on for hours.
    std::string ats, quotes, nearKey;
    for (int i = 0; i < 300000; ++i) ats += "a@";
    for (int i = 0; i < 300000; ++i) quotes += "\"key\":";
    for (int i = 0; i < 100000; ++i) nearKey += "api-key-12";
    // Only the very end forms an address: the last "a@" together with "b.co". Cutting two
    // characters and adding the mask gives the expected text, and everything before it stays.
    EXPECT_EQ(ZephylWeb::RedactForLog(ats + "b.co"), ats.substr(0, ats.size() - 2) + "***");
    // Only the length is compared. Where one "key" is read as the value of the one before it, the
    // three-letter mask replaces three letters, so the size stays the same.
    EXPECT_EQ(ZephylWeb::RedactForLog(quotes).size(), quotes.size());
    // The text repeats "api-key-12" and only the added 3 completes the secret, so just the last
    // ten characters plus that digit are replaced.
    EXPECT_EQ(ZephylWeb::RedactForLog(nearKey + "3", {"api-key-123"}), nearKey.substr(0, nearKey.size() - 10) + "***");
}

TEST(ZephylWebFramework, UserAgentTokens) {
    using F = ZephylWebFramework;
    struct Case { std::string in, out; };
    // Dots and commas become underscores, a slash between words becomes a space, and parentheses
    // are dropped, since these characters have a meaning of their own in a user agent. Runs of
    // spaces shrink to one; leading spaces disappear, but one trailing space remains in "a b ".
    for (auto& c : {Case{"iOS 17.2", "iOS 17_2"}, Case{"SM-A515F/DS", "SM-A515F DS"}, Case{"  a   b  ", "a b "},
                    Case{"(x) y/", "x y"}, Case{"Pixel 7, Pro", "Pixel 7_ Pro"}})
        EXPECT_EQ(F::CleanupUserAgentData(c.in), c.out) << c.in;

    // The system name is cut at its first slash and trimmed, which leaves "Android OS 14"; the API
    // level and build id do not reach the server.
    engine::DeviceInfo android{"SM-A515F/DS", " Android OS 14 / API-34 (UP1A/123)", "Android", true};
    EXPECT_EQ(F::CreateUserAgentString(android),
              "Mozilla/5.0 (Linux; Android OS 14; SM-A515F DS) KorvellaPlayer/0.1 Mobile ZephylSDK/korvella-4.7.0");
    // The family name in front is the model without its numbers, and the full model follows with
    // its comma turned into an underscore.
    engine::DeviceInfo ipad{"iPad13,4", "iOS 17.2", "IPhonePlayer", true};
    EXPECT_EQ(F::GetPlatformUserAgentComment(ipad), "(iPad; CPU iOS 17_2 like Mac OS X; iPad13_4)");
    engine::DeviceInfo linux{"Desktop x86_64", "Linux 6.1.0", "LinuxPlayer", false};
    EXPECT_EQ(F::CreateUserAgentString(linux),
              "Mozilla/5.0 (LinuxPlayer; Linux 6_1_0; Desktop x86_64) KorvellaPlayer/0.1 Desktop ZephylSDK/korvella-4.7.0");
    // A line break inside a header value would end that header and start another, so no control
    // character from the device data may reach the string.
    engine::DeviceInfo hostile{"Evil\r\nX-Injected: 1", "OS\t1", "Android", true};
    std::string ua = F::CreateUserAgentString(hostile);
    // The cast matters where char is signed: bytes of 0x80 and above would otherwise be negative
    // and fail the comparison.
    for (char ch : ua) EXPECT_GE((unsigned char)ch, 0x20) << ua;
}

// HTTPS ---------------------------------------------------------------------------------

TEST(ZephylWebHttps, TrustedCertificateWorksAndAnUntrustedOneIsRefused) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    zephyl_test::TestCertificate certificate;
    ZephylTestServer secure(certificate);
    ZephylTestServer plain;
    secure.Reply("/hello", 200, "secure hello");
    // The secure server redirects to the plain one, which does have an answer at /hello, so
    // following the redirect would succeed visibly.
    secure.On("/downgrade", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", plain.Url("/hello"));
    });
    plain.Reply("/hello", 200, "plain hello");

    // Calls the given framework object directly instead of going through ZephylWeb, because the
    // trusted certificate is chosen in the framework's constructor.
    auto send = [&](ZephylWebFramework& framework, const ZephylWebRequest& request) {
        std::optional<ZephylWebResponse> out;
        framework.SendWebRequest(request, [&](ZephylWebResponse r) { out = std::move(r); });
        EXPECT_TRUE(PumpUntil(world, [&] { return out.has_value(); }));
        return out.value_or(ZephylWebResponse());
    };
    ZephylWebFramework trusting(certificate.cert().string());
    auto ok = send(trusting, ZephylWebRequest::Get(secure.Url("/hello")));
    EXPECT_EQ(ok.StatusCode, 200);
    EXPECT_EQ(ok.Data, "secure hello");

    auto down = send(trusting, ZephylWebRequest::Get(secure.Url("/downgrade")));
    EXPECT_EQ(down.StatusCode, 302);
    EXPECT_EQ(down.StatusDescription, "Found - Redirect from https to http refused.");
    // The refusal comes before any contact: the plain server must not have seen a single request.
    EXPECT_EQ(plain.RequestCount(), 0u);

    // Built without a certificate, the framework does not accept the test server's own one. The
    // same URL that worked above now ends with status 0 and no data.
    ZephylWebFramework systemTrust;
    auto refused = send(systemTrust, ZephylWebRequest::Get(secure.Url("/hello")));
    EXPECT_EQ(refused.StatusCode, 0);
    EXPECT_NE(refused.StatusDescription.find("certificate"), std::string::npos) << refused.StatusDescription;
    EXPECT_EQ(refused.Data, "");
}
