// Reading a backend answer of 100 campaigns: the bare JSON parse of the bytes beside the
// full path that also builds the campaign records. The ratio of the two is the cost the
// record layer adds (goal: under 1.5).
#include "ZephylSDK/core/server/ZephylServerAPI.h"
#include "ZephylSDK/core/server/ZephylServerAPIResponse.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

// Builds the answer from the index alone, so its bytes are the same in each run. The 400-character
// terms text makes up a good part of the size.
std::string HundredCampaignAnswer() {
    using QuillfenZephylSDK::ZephylJson;
    ZephylJson data = ZephylJson::array();
    for (int i = 0; i < 100; ++i) {
        // The records vary on purpose-relevant fields: odd ones use QR_CODE, and those divisible
        // by three carry a video address while the others hold the text "null", not a JSON null.
        // The end date has a fraction of a second and the start date has none.
        data.push_back({{"campaign_id", "campaign-" + std::to_string(i)},
                        {"campaign_name", "Spring Prize Draw " + std::to_string(i)},
                        {"campaign_description", "Win one of many prizes by racing every day this spring."},
                        {"terms_and_conditions", std::string(400, 't')},
                        {"start_date", "2024-03-01 00:00:00"},
                        {"end_date", "2024-05-31 23:59:59.000"},
                        {"redemption_method", i % 2 ? "QR_CODE" : "URL_CODE"},
                        {"in_game_reward", {{"campaign_id", "campaign-" + std::to_string(i)}, {"campaign_name", "Gems"},
                                            {"currency", {{"currency_name", "Gems"}, {"currency_image", "https://cdn.test/gems.png"}}},
                                            {"currency_amount", 25 + i}}},
                        {"campaign_promo_image", "https://cdn.test/promo/" + std::to_string(i) + ".png"},
                        {"campaign_promo_video", i % 3 ? "null" : "https://cdn.test/promo/" + std::to_string(i) + ".mp4"},
                        {"campaign_promo_video_looping", "true"},
                        {"campaign_image", "https://cdn.test/box/" + std::to_string(i) + ".png"}});
    }
    ZephylJson root = {{"response_code", "I_OK"}, {"message", "ok"}, {"user_id", "user-1"}, {"data", data}};
    return root.dump();
}

// The text is built on the first call and kept, so the benchmarks parse the same string and later
// calls cost next to nothing.
const std::string& Answer() {
    static const std::string answer = HundredCampaignAnswer();
    return answer;
}

void BM_BareJsonParse100Campaigns(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Answer()));
    // Total bytes over the run, from which the library reports throughput; the record benchmark
    // does the same, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Answer().size()));
}
BENCHMARK(BM_BareJsonParse100Campaigns);

void BM_ParseAnswerInto100CampaignRecords(benchmark::State& state) {
    using namespace QuillfenZephylSDK;
    for (auto _ : state) {
        auto response = ZephylServerAPI::ParseCampaigns(ZephylServerAPIResponse(Answer()));
        // Data is tested before it is followed. Checking the count keeps a parse that loses
        // records from passing as a fast one.
        if (!response.Data || response.Data->Campaigns.size() != 100) state.SkipWithError("campaigns missing");
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Answer().size()));
}
BENCHMARK(BM_ParseAnswerInto100CampaignRecords);

// The two above in turns of 20 parses inside one run, so that a busy machine slows both alike:
// the ratio of their times is what the record layer costs.
void BM_ParseAnswerOverBareJson(benchmark::State& state) {
    using namespace QuillfenZephylSDK;
    using Clock = std::chrono::steady_clock;
    // Each iteration parses the answer 40 times, 20 bare and then 20 into records.
    constexpr int kTurn = 20;
    Clock::duration records{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int k = 0; k < kTurn; ++k) benchmark::DoNotOptimize(nlohmann::json::parse(Answer()));
        // One reading ends the bare turn and starts the record turn, so no time falls between
        // them.
        auto t1 = Clock::now();
        for (int k = 0; k < kTurn; ++k) {
            auto response = ZephylServerAPI::ParseCampaigns(ZephylServerAPIResponse(Answer()));
            if (!response.Data || response.Data->Campaigns.size() != 100) state.SkipWithError("campaigns missing");
            benchmark::DoNotOptimize(response);
        }
        auto t2 = Clock::now();
        bare += t1 - t0;
        records += t2 - t1;
    }
    // Average for one parse, so it must run after the loop, when the iteration count is final. Ten
    // iterations are 200 parses of each kind; 400 ms in total gives 2 ms.
    auto ms = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / double(kTurn * state.iterations()); };
    state.counters["records ms"] = ms(records);
    state.counters["bare ms"] = ms(bare);
    // The divisor is the same on both sides and cancels out: 3 ms over 2 ms gives 1.5.
    state.counters["records/bare"] = ms(records) / ms(bare);
}
// The reported time per iteration covers both turns; the per-parse figures are in the counters.
BENCHMARK(BM_ParseAnswerOverBareJson)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
