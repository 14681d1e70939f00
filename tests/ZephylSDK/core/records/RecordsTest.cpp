/*
 * Checks how the record classes and their helper functions turn backend JSON into typed values,
 * and what they make of absent, null, empty and malformed input. Many tests run a table of cases
 * and print the failing input after the mismatch. Records that load pictures or videos are run
 * against a FakeMediaProvider, and errors that a record absorbs are counted through a LogCapture.
 * Neither object is handed to the records, so each is created before the calls it has to observe.
 * The random seed and the culture outlive a single call, so the tests that depend on them set them
 * themselves.
 */
#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/util/NotificationUtils.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdSurfaceDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameCurrencyDataInternal.h"
#include "ZephylSDK/core/records/ZephylNotificationDataInternal.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Random.h"
#include "engine/testing/LogCapture.h"
#include "ZephylSDK/support/FakeMediaProvider.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::FakeMediaProvider;
using Json = ZephylJson;

namespace {
Json J(const char* text) { return Json::parse(text); }
// The seventh field holds milliseconds and stays 0 here, so expected values fall on whole seconds.
// Ticks are steps of 100 ns counted from 0001-01-01.
int64_t Ticks(int y, int mo, int d, int h, int mi, int s) { return DateTimeUtils::ToTicks({y, mo, d, h, mi, s, 0}); }
// Marks a confirmation or claim that has not happened; the boolean getters of the reward and
// history records are tested against it below.
constexpr auto None = IZephylReward::NoTimestampValue;
} // namespace

TEST(DateTimeUtils, ParsesTheBackendFormatExactly) {
    struct Case { ZephylText text; int64_t ticks; };
    const int64_t good = Ticks(2024, 5, 1, 12, 30, 45);
    // A fraction of a second is accepted but dropped, so 45.5 gives the same ticks as 45. The T
    // separator, a trailing Z, a leading space and a one-digit month all fail and give 0, as do
    // dates and hours that do not exist (29 February 2023, hour 24). 0001-01-01 is a valid date
    // that is also 0 ticks, so a result of 0 alone does not prove a failure.
    for (auto& c : {Case{"2024-05-01 12:30:45", good}, Case{"2024-05-01 12:30:45.5", good},
                    Case{"2024-05-01 12:30:45.123456", good}, Case{"2024-05-01T12:30:45", 0},
                    Case{"2024-05-01 12:30:45Z", 0}, Case{" 2024-05-01 12:30:45", 0}, Case{"2024-5-01 12:30:45", 0},
                    Case{"2023-02-29 00:00:00", 0}, Case{"2024-02-29 23:59:59", Ticks(2024, 2, 29, 23, 59, 59)},
                    Case{"2024-05-01 24:00:00", 0}, Case{"", 0}, Case{std::nullopt, 0}, Case{"0001-01-01 00:00:00", 0}})
        EXPECT_EQ(DateTimeUtils::ParseTicks(c.text), c.ticks) << TextOrEmpty(c.text);
    // The last argument is what comes back on failure; -5 differs from the default of 0, so the
    // test can tell them apart.
    EXPECT_EQ(DateTimeUtils::ParseTicks(std::string("x"), std::string(DateTimeUtils::Format), -5), -5);
    // The text is valid here and only the format is absent. That counts as a failure too, rather
    // than falling back to the default format.
    EXPECT_EQ(DateTimeUtils::ParseTicks(std::string("2024-05-01 12:30:45"), std::nullopt, -5), -5);
    // 1970-01-01 is 621355968000000000 ticks, as the platform counts them.
    EXPECT_EQ(DateTimeUtils::ParseTicks(std::string("1970-01-01 00:00:00")), 621355968000000000);
}

TEST(DateTimeUtils, WritesAndConvertsDates) {
    // The one-digit minute and second show that the output is padded with zeros: 5 becomes 05 and
    // 9 becomes 09.
    int64_t t = Ticks(2024, 12, 31, 23, 5, 9);
    EXPECT_EQ(DateTimeUtils::ParseDateTimeString(t), "2024-12-31 23:05:09");
    EXPECT_EQ(DateTimeUtils::ParseDateTimeString(t, std::string("dd/MM/yyyy")), "31/12/2024");
    // Absent format or absent timestamp both give absent text, not an empty string.
    EXPECT_EQ(DateTimeUtils::ParseDateTimeString(t, std::nullopt), std::nullopt);
    EXPECT_EQ(DateTimeUtils::ParseDateTimeString(None), std::nullopt);
    EXPECT_EQ(DateTimeUtils::FromTicks(t), (engine::DateTime{2024, 12, 31, 23, 5, 9, 0}));
    // 2000 is divisible by 400 and so a leap year, unlike other century years; a conversion with
    // the simpler century rule would land on 1 March.
    EXPECT_EQ(DateTimeUtils::FromTicks(Ticks(2000, 2, 29, 0, 0, 0)), (engine::DateTime{2000, 2, 29, 0, 0, 0, 0}));
    // One second and 250 milliseconds after the epoch: 1 * 1000 + 250 = 1250.
    EXPECT_EQ(DateTimeUtils::ParseUtcUnixTimeMilliseconds({1970, 1, 1, 0, 0, 1, 250}), 1250);
    EXPECT_EQ(DateTimeUtils::ParseUtcUnixTimeMilliseconds({2024, 5, 1, 12, 30, 45, 0}), 1714566645000);
    EXPECT_EQ(DateTimeUtils::ParseDateTime(std::string("nope")), DateTimeUtils::DefaultFallbackDateTime);
}

TEST(RedemptionUtils, MethodsAndDisplayFlags) {
    using M = ZephylRedemptionMethod;
    struct Case { ZephylText text; M method; };
    // Names must match exactly, including case and spaces. Whatever does not match becomes
    // URL_CODE, the same as absent or empty text, so URL_CODE does not prove that the backend sent
    // that method.
    for (auto& c : {Case{"CODE", M::CODE}, Case{"QR_CODE_DYNAMIC", M::QR_CODE_DYNAMIC}, Case{"qr_code", M::URL_CODE},
                    Case{std::nullopt, M::URL_CODE}, Case{"", M::URL_CODE}, Case{" CODE", M::URL_CODE}})
        EXPECT_EQ(RedemptionUtils::ParseRedemptionMethod(c.text), c.method) << TextOrEmpty(c.text);
    EXPECT_TRUE(RedemptionUtils::IsCodeRedemptionMethod(M::CODE_DYNAMIC));
    EXPECT_FALSE(RedemptionUtils::IsCodeRedemptionMethod(M::URL_CODE));
    EXPECT_TRUE(RedemptionUtils::IsQRCodeRedemptionMethod(M::QR_CODE));

    using F = ZephylRedemptionDisplayFlags;
    struct FlagCase { const char* json; F flags; };
    // An option that is missing or null stays allowed. One that is present must read as true,
    // either the boolean or the word in upper or lower case; false, "yes" and 0 switch it off.
    // Direct redemption governs Visit and e-mail redemption governs Email, so "yes" for direct
    // with true for e-mail leaves Email alone.
    for (auto& c : {FlagCase{"{}", F::Everything}, FlagCase{R"({"direct_redemption_allowed": false})", F::Email},
                    FlagCase{R"({"direct_redemption_allowed": null, "email_redemption_allowed": "TRUE"})", F::Everything},
                    FlagCase{R"({"direct_redemption_allowed": "yes", "email_redemption_allowed": true})", F::Email},
                    FlagCase{R"({"direct_redemption_allowed": "true", "email_redemption_allowed": 0})", F::Visit}}) {
        Json j = J(c.json);
        EXPECT_EQ(RedemptionUtils::ParseRedemptionDisplayFlags(&j), c.flags) << c.json;
    }
    // With no JSON the second argument is returned as it is. An empty object is different: it
    // gives Everything, as in the first case above.
    EXPECT_EQ(RedemptionUtils::ParseRedemptionDisplayFlags(nullptr, F::None), F::None);
}

TEST(RedemptionUtils, InGameRewardNeedsAPositiveAmountAndItsCurrency) {
    // The amount arrives as the string "25" and must still be read as the number 25.
    Json good = J(R"({"campaign_id": "c1", "campaign_name": "Spring", "currency": {"currency_name": "Gems",
                      "currency_image": "NULL"}, "currency_amount": "25"})");
    auto reward = RedemptionUtils::ParseInGameReward(&good);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->campaignId(), "c1");
    EXPECT_EQ(reward->currencyAmount(), 25);
    EXPECT_EQ(reward->currency()->name(), "Gems");
    // GetIconUrl is called on the concrete class, hence the cast. The word NULL sent as text
    // counts as no address.
    EXPECT_EQ(std::dynamic_pointer_cast<ZephylInGameCurrencyDataInternal>(reward->currency())->GetIconUrl(), std::nullopt);

    // Each case carries a currency, so only the amount can be at fault. Zero, negative and missing
    // amounts mean no reward and give a null pointer without throwing.
    for (const char* text : {R"({"currency": {}, "currency_amount": 0})", R"({"currency": {}, "currency_amount": -3})",
                             R"({"currency": {}})"}) {
        Json j = J(text);
        EXPECT_EQ(RedemptionUtils::ParseInGameReward(&j), nullptr) << text;
    }
    EXPECT_EQ(RedemptionUtils::ParseInGameReward(nullptr), nullptr);
    // With a positive amount the reward counts as real, and a missing currency is then an error.
    // Callers must be ready for both outcomes: null for nothing to award, an exception for a
    // broken record.
    Json noCurrency = J(R"({"currency_amount": 5})");
    EXPECT_THROW(RedemptionUtils::ParseInGameReward(&noCurrency), ZephylArgumentNullError);
    EXPECT_THROW(ZephylInGameCurrencyDataInternal{Json()}, ZephylArgumentNullError);
}

TEST(ZephylCampaignInternal, ReadsEveryFieldInItsMode) {
    // Each field has its own rule for odd values. A numeric id becomes text, an empty terms string
    // stays empty, and a null description is absent. An end date with a T does not parse and
    // becomes 0 without rejecting the record. For addresses, the word null and an empty string
    // both mean there is none.
    Json j = J(R"({"campaign_id": 42, "terms_and_conditions": "", "campaign_name": "Spring", "campaign_description": null,
        "start_date": "2024-05-01 12:30:45.5", "end_date": "2024-05-01T12:30:45", "redemption_method": "QR_CODE",
        "in_game_reward": {"currency": {"currency_name": "Gems"}, "currency_amount": 3},
        "campaign_promo_image": "https://img/1.png", "campaign_promo_video": "null",
        "campaign_promo_video_looping": "TRUE", "campaign_image": ""})");
    ZephylCampaignInternal c(j);
    EXPECT_EQ(c.id(), "42");
    EXPECT_EQ(c.termsAndConditions(), "");
    EXPECT_EQ(c.campaignName(), "Spring");
    EXPECT_EQ(c.campaignDescription(), std::nullopt);
    EXPECT_EQ(c.start(), Ticks(2024, 5, 1, 12, 30, 45));
    EXPECT_EQ(c.end(), 0);
    EXPECT_EQ(c.redemptionMethod(), ZephylRedemptionMethod::QR_CODE);
    ASSERT_TRUE(c.inGameRewardForRedemption());
    EXPECT_EQ(c.inGameRewardForRedemption()->currencyAmount(), 3);
    EXPECT_TRUE(c.hasImageMedia());
    EXPECT_FALSE(c.hasVideoMedia());
    EXPECT_TRUE(c.GetPromoVideoLooping());
    EXPECT_EQ(c.GetBoxImageURL(), std::nullopt);
}

TEST(ZephylCampaignInternal, IdsAndUrlsFromAbsentNullAndEmptyValues) {
    // One JSON object feeds all three records. rewardId is the id expected from both the reward
    // and the history record, and image applies to the campaign's and the reward's picture alike.
    struct Case { const char* json; ZephylText campaignId, rewardId; bool image; };
    // A campaign turns a missing id into empty text and a null one into the word null, while
    // rewards and history report both as absent. A boolean id is written with a capital, as True.
    // The address "x" counts as an image, so its form is not checked at this point.
    for (auto& c : {Case{"{}", "", std::nullopt, false},
                    Case{R"({"campaign_id": null, "campaign_promo_image": "NULL", "prize_image": "NULL"})", "null", std::nullopt, false},
                    Case{R"({"campaign_id": "", "campaign_promo_image": "", "prize_image": ""})", "", "", false},
                    Case{R"({"campaign_id": "c", "campaign_promo_image": "x", "prize_image": "x"})", "c", "c", true},
                    Case{R"({"campaign_id": true})", "True", "True", false}}) {
        Json j = J(c.json);
        // The reward constructor takes its campaign as a shared pointer, so the campaign is
        // created as one instead of on the stack.
        auto campaign = std::make_shared<ZephylCampaignInternal>(j);
        EXPECT_EQ(campaign->id(), c.campaignId) << c.json;
        EXPECT_EQ(campaign->hasImageMedia(), c.image) << c.json;
        ZephylCampaignRewardInternal reward(campaign, j);
        EXPECT_EQ(reward.id(), c.rewardId) << c.json;
        EXPECT_EQ(reward.hasImageMedia(), c.image) << c.json;
        ZephylCampaignHistoryInternal history(j);
        EXPECT_EQ(history.id(), c.rewardId) << c.json;
    }
}

TEST(ZephylCampaignInternal, AnInGameRewardWithoutCurrencyRejectsTheRecord) {
    // The amount is positive and the currency missing, so the helper's exception passes through
    // both constructors and no record is created. Notifications treat the same fault differently
    // and keep the record.
    Json j = J(R"({"campaign_id": "c", "in_game_reward": {"currency_amount": 10}})");
    EXPECT_THROW(ZephylCampaignInternal{j}, ZephylArgumentNullError);
    EXPECT_THROW(ZephylCampaignHistoryInternal{j}, ZephylArgumentNullError);
    // A zero amount only means that there is no reward, so the campaign itself is still built.
    Json zero = J(R"({"in_game_reward": {"currency_amount": 0, "currency": {}}})");
    EXPECT_EQ(ZephylCampaignInternal(zero).inGameRewardForRedemption(), nullptr);
}

TEST(ZephylCampaignRewardInternal, TakesTermsAndInGameRewardFromItsCampaign) {
    auto campaign = std::make_shared<ZephylCampaignInternal>(
        J(R"({"campaign_id": "c", "terms_and_conditions": "T&C", "in_game_reward": {"currency": {}, "currency_amount": 2}})"));
    // This JSON has neither terms nor an in-game reward, so the values checked below can only come
    // from the campaign. Flags sent as text are read as booleans: "True" marks the prize as
    // claimed, and "false" for direct redemption, with e-mail left out, leaves Email.
    ZephylCampaignRewardInternal r(campaign, J(R"({"campaign_id": "c", "prize_name": "Mug", "prize_description": "A mug",
        "winning_message": "You won", "redemption_code": "null", "redemption_url": "https://r", "redemption_steps": "1. 2.",
        "already_claimed": "True", "direct_redemption_allowed": "false", "redemption_method": "CODE",
        "prize_video": "https://v", "prize_video_looping": true})"));
    EXPECT_EQ(r.campaign(), campaign);
    EXPECT_EQ(r.termsAndConditions(), "T&C");
    // Compares pointers: the reward hands out the campaign's own object, not an equal copy.
    EXPECT_EQ(r.inGameRewardForRedemption(), campaign->inGameRewardForRedemption());
    EXPECT_EQ(r.prizeName(), "Mug");
    EXPECT_EQ(r.winningMessage(), "You won");
    EXPECT_EQ(r.redemptionCode(), std::nullopt);
    EXPECT_EQ(r.redemptionURL(), "https://r");
    EXPECT_TRUE(r.alreadyClaimed());
    EXPECT_EQ(r.redemptionDisplayFlags(), ZephylRedemptionDisplayFlags::Email);
    EXPECT_EQ(r.redemptionMethod(), ZephylRedemptionMethod::CODE);
    // No confirmation or claim time was sent, so the booleans are false and the timestamps hold
    // the marker value.
    EXPECT_FALSE(r.redemptionConfirmed());
    EXPECT_EQ(r.redemptionConfirmedTimestamp(), None);
    EXPECT_FALSE(r.inGameRewardForRedemptionClaimed());
    EXPECT_EQ(r.inGameRewardForRedemptionClaimTimestamp(), None);
    EXPECT_FALSE(r.hasImageMedia());
    EXPECT_TRUE(r.hasVideoMedia());
    EXPECT_THROW(ZephylCampaignRewardInternal(nullptr, Json::object()), ZephylArgumentNullError);
}

TEST(ZephylCampaignHistoryInternal, ConfirmationAndClaimableStates) {
    const char* reward = R"("in_game_reward": {"currency": {}, "currency_amount": 5})";
    struct Case { std::string json; bool confirmed, claimed, claimable; };
    // Claimable needs three things at once: an in-game reward, a confirmed redemption and no claim
    // yet. The third case lacks the reward, the fifth is already claimed and the last is
    // unconfirmed, so only the fourth is claimable. A confirmation time that does not parse, such
    // as "soon", counts as unconfirmed.
    for (auto& c : {Case{"{}", false, false, false},
                    Case{R"({"redemption_confirmed_timestamp": "soon"})", false, false, false},
                    Case{R"({"redemption_confirmed_timestamp": "2024-01-02 03:04:05"})", true, false, false},
                    Case{std::string("{") + reward + R"(, "redemption_confirmed_timestamp": "2024-01-02 03:04:05"})", true, false, true},
                    Case{std::string("{") + reward + R"(, "redemption_confirmed_timestamp": "2024-01-02 03:04:05",
                         "in_game_reward_claimed_timestamp": "2024-01-03 00:00:00"})", true, true, false},
                    Case{std::string("{") + reward + "}", false, false, false}}) {
        ZephylCampaignHistoryInternal h(Json::parse(c.json));
        EXPECT_EQ(h.redemptionConfirmed(), c.confirmed) << c.json;
        EXPECT_EQ(h.inGameRewardForRedemptionClaimed(), c.claimed) << c.json;
        EXPECT_EQ(h.inGameRewardForRedemptionClaimable(), c.claimable) << c.json;
    }
    // Two fallbacks meet here. The absent in-game claim time gives the marker value, while the
    // unreadable claim_timestamp gives 0, so code that tests for a missing time must know which
    // getter it is using.
    ZephylCampaignHistoryInternal h(J(R"({"redemption_confirmed_timestamp": "2024-01-02 03:04:05", "claim_timestamp": "bad",
        "campaign_logo_image": "https://logo", "prize_image": "https://p"})"));
    EXPECT_EQ(h.redemptionConfirmedTimestamp(), Ticks(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(h.inGameRewardForRedemptionClaimTimestamp(), None);
    EXPECT_EQ(h.claimTimestamp(), 0);
    EXPECT_TRUE(h.hasLogo());
    EXPECT_TRUE(h.hasImageMedia());
    // 7 is an arbitrary value other than the marker. The claimed state follows the stored
    // timestamp and does not look at whether the record has a reward, since this one has none.
    h.SetInGameRewardForRedemptionClaimTimestamp(7);
    EXPECT_TRUE(h.inGameRewardForRedemptionClaimed());
}

TEST(RecordMedia, GettersAskTheCacheOnlyWithAUrlAndPassTheCookieBack) {
    // Must exist before the first getter runs; the records reach it without being given a
    // reference.
    FakeMediaProvider media;
    ZephylCampaignInternal withMedia(J(R"({"campaign_promo_image": "https://img", "campaign_promo_video": "https://vid",
        "campaign_promo_video_looping": true, "campaign_image": "https://box"})"));
    ZephylCampaignInternal bare(J("{}"));

    std::vector<std::pair<std::string, engine::Texture*>> textures;
    // Results are collected in call order and read right after the calls, so this relies on the
    // fake answering before each getter returns.
    auto onTexture = [&](const std::string& cookie, engine::Texture* t) { textures.emplace_back(cookie, t); };
    withMedia.GetTexture("a", onTexture);
    // Without an address the callback still runs, with its cookie and a null texture, so a caller
    // is not left waiting.
    bare.GetTexture("b", onTexture);
    bare.GetBoxTexture("c", onTexture);
    withMedia.GetBoxTexture("d", onTexture);
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_EQ(textures[0], std::make_pair(std::string("a"), media.fetched));
    EXPECT_EQ(textures[1], std::make_pair(std::string("b"), (engine::Texture*)nullptr));
    EXPECT_EQ(textures[2], std::make_pair(std::string("c"), media.defaultBox));   // no box: the default one
    EXPECT_EQ(textures[3], std::make_pair(std::string("d"), media.fetched));
    // The default box also goes along with a real box request as its fallback.
    EXPECT_EQ(media.lastFallback, media.defaultBox);
    // Only the two calls with an address reached the provider; those on the bare campaign did not.
    EXPECT_EQ(media.textureRequests, (std::vector<std::string>{"https://img", "https://box"}));

    std::vector<std::string> videos;
    auto onVideo = [&](const std::string& cookie, const ZephylText& web, const ZephylText& file, bool loop) {
        // A dash stands for an absent address, which keeps it distinct from an empty one in the
        // comparison.
        videos.push_back(cookie + "|" + web.value_or("-") + "|" + file.value_or("-") + "|" + (loop ? "loop" : "once"));
    };
    withMedia.GetVideoURL("v", onVideo);
    bare.GetVideoURL("w", onVideo);
    EXPECT_EQ(videos, (std::vector<std::string>{"v|https://vid|file:///cache/1.mov|loop", "w|-|-|once"}));

    // Clears the promo picture, the box picture and the video together, each by the address it was
    // fetched with.
    withMedia.ClearCache();
    EXPECT_EQ(media.deletedTextures, (std::vector<std::string>{"https://img", "https://box"}));
    EXPECT_EQ(media.deletedVideos, (std::vector<std::string>{"https://vid"}));

    // A showcase entry keeps the word null as its picture address; an empty one has none.
    ZephylCampaignShowcaseDataInternal nullWord(J(R"({"campaign_id": "s", "campaign_promo_image": "null"})"));
    ZephylCampaignShowcaseDataInternal empty(J(R"({"campaign_promo_image": ""})"));
    nullWord.GetTexture("s1", onTexture);
    empty.GetTexture("s2", onTexture);
    // The empty record was asked last, yet the latest request is still the word null, which shows
    // that the empty one made no request.
    EXPECT_EQ(media.textureRequests.back(), "null");
    EXPECT_EQ(textures.back(), std::make_pair(std::string("s2"), (engine::Texture*)nullptr));
}

TEST(ZephylNotificationDataInternal, TypesAndInGameRewardPayloads) {
    // Starts before the first record is built, so the counts below cover every notification in
    // this test.
    engine::testing::LogCapture log;
    ZephylNotificationDataInternal good(J(R"({"notification_id": "n1", "notification_timestamp": "2024-03-04 05:06:07",
        "notification_type": "IN_GAME_REWARD", "notification_data": {"campaign_id": "c", "currency": {"currency_name": "Gems"},
        "currency_amount": 9, "redemption_confirmed_timestamp": "2024-03-04 00:00:00"}})"));
    EXPECT_EQ(good.id(), "n1");
    EXPECT_EQ(good.timestamp(), Ticks(2024, 3, 4, 5, 6, 7));
    EXPECT_EQ(good.type(), ZephylNotificationType::IN_GAME_REWARD);
    ASSERT_TRUE(good.data());
    EXPECT_EQ(good.data()->reward()->currencyAmount(), 9);
    EXPECT_EQ(good.data()->redemptionConfirmedTimestamp(), Ticks(2024, 3, 4, 0, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);

    // Type names are matched with case. An unmatched type gives UNKNOWN, and its payload is then
    // left out even though one was sent.
    for (const char* type : {"in_game_reward", "SOMETHING", "UNKNOWN"}) {
        ZephylNotificationDataInternal n(Json{{"notification_type", type}, {"notification_data", {{"currency", Json::object()}}}});
        EXPECT_EQ(n.type(), ZephylNotificationType::UNKNOWN) << type;
        EXPECT_EQ(n.data(), nullptr) << type;
    }

    // The payload has an amount but no currency, which throws while it is being read. The
    // notification absorbs that: its id, type and time survive and only data() is null, so callers
    // must check data() even when the type is IN_GAME_REWARD.
    ZephylNotificationDataInternal broken(J(R"({"notification_id": "n2", "notification_timestamp": "2024-03-04 05:06:07",
        "notification_type": "IN_GAME_REWARD", "notification_data": {"currency_amount": 9}})"));
    EXPECT_EQ(broken.id(), "n2");
    EXPECT_EQ(broken.type(), ZephylNotificationType::IN_GAME_REWARD);
    EXPECT_NE(broken.timestamp(), 0);
    EXPECT_EQ(broken.data(), nullptr);
    // A total of one means that neither the good notification nor those of unknown type logged an
    // exception.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    EXPECT_THROW(ZephylNotificationDataInternal{Json()}, ZephylArgumentNullError);
}

TEST(ZephylInGameAdAssetDataInternal, ImpressionUrlsAndTestCreatives) {
    FakeMediaProvider media;
    struct Case { const char* json; std::vector<std::string> urls; };
    for (auto& c : {Case{R"({"impression_urls": [null, "", "https://a"]})", {"https://a"}},
                    Case{R"({"impression_urls": [], "impression_url": "https://one"})", {"https://one"}},
                    Case{R"({"impression_urls": {"x": "https://o1", "y": "NULL"}, "impression_url": "https://one"})", {"https://o1"}},
                    Case{R"({"impression_urls": null, "impression_url": ""})", {}}, Case{"{}", {}}}) {
        ZephylInGameAdAssetDataInternal a(std::string("s"), J(c.json));
        EXPECT_EQ(a.GetImpressionURLs(), c.urls) << c.json;
    }

    // The name is built from width, height and index. The text "512" is read as a number and 256.9
    // is cut to 256, not rounded to 257. The image address sent alongside is ignored.
    ZephylInGameAdAssetDataInternal test(std::string("s"), J(R"({"campaign_id": "c", "use_test_texture": "TRUE",
        "test_texture_index": 2, "test_texture_width": "512", "test_texture_height": 256.9, "asset_image": "https://ignored"})"));
    EXPECT_TRUE(test.IsTestAsset());
    EXPECT_EQ(test.GetImageURL(), "TestTexture_512x256_2");
    engine::Texture* got = nullptr;
    // A test creative gets its texture from the provider's test texture, and downloading ahead or
    // clearing must not touch the real cache; the three empty lists below confirm it.
    test.GetTexture("k", [&](const std::string&, engine::Texture* t) { got = t; });
    test.PreDownloadTexture();
    test.ClearCache();
    EXPECT_EQ(got, media.testTexture);
    EXPECT_TRUE(media.textureRequests.empty());
    EXPECT_TRUE(media.preDownloads.empty());
    EXPECT_TRUE(media.deletedTextures.empty());

    ZephylInGameAdAssetDataInternal a(std::string("s"), J(R"({"campaign_id": "c", "asset_image": "https://i", "click_url": "https://c1",
        "display_duration": "4.5", "test_texture_index": 7})"));
    ZephylInGameAdAssetDataInternal b(std::string("t"), J(R"({"campaign_id": "c", "asset_image": "https://i", "click_url": "https://c2"})"));
    ZephylInGameAdAssetDataInternal other(std::string("s"), J(R"({"campaign_id": "d", "asset_image": "https://i"})"));
    EXPECT_FLOAT_EQ(a.displayDurationSeconds(), 4.5f);
    // The index 7 was sent without use_test_texture, so it is not taken over.
    EXPECT_EQ(a.GetTestTextureIndex(), 0);
    // The two differ in session and click address and still match. The third shares session and
    // image with the first but has another campaign, and that is enough to tell them apart.
    EXPECT_TRUE(a.Matches(&b));
    EXPECT_FALSE(a.Matches(&other));
    EXPECT_FALSE(a.Matches(nullptr));
    a.PreDownloadTexture();
    a.ReleaseTexture();
    EXPECT_EQ(media.preDownloads, (std::vector<std::string>{"https://i"}));
    EXPECT_EQ(media.releases, (std::vector<std::string>{"https://i"}));
    EXPECT_THROW(ZephylInGameAdAssetDataInternal(std::string("s"), Json()), ZephylArgumentNullError);
}

TEST(ZephylInGameAdSurfaceDataInternal, CreativesOfServerSurfaces) {
    auto surface = [](const char* json) { return ZephylInGameAdSurfaceDataInternal(std::string("sess"), J(json), ZephylInGameAdType::Server); };
    auto onlyOne = surface(R"({"surface_id": "s1", "surface_position_x": 1, "surface_position_y": "2", "surface_width": 30,
        "surface_height": 40, "surface_asset": {"campaign_id": "a"}})");
    // The rectangle is x, y, width, height, and the y sent as text is read as the number 2.
    EXPECT_EQ(onlyOne.textureRegion(), (ZephylRectInt{1, 2, 30, 40}));
    ASSERT_EQ(onlyOne.assets().size(), 1u);
    // A single creative also becomes a list of one, holding the same object and not a copy.
    EXPECT_EQ(onlyOne.assets()[0], onlyOne.asset());
    EXPECT_EQ(onlyOne.asset()->sessionId(), "sess");

    auto list = surface(R"({"surface_assets": [{"campaign_id": "a"}, null, {"campaign_id": "b"}, {"campaign_id": "c"}]})");
    // The null entry is skipped, so four entries give three creatives, and asset() falls back to
    // the first of them.
    ASSERT_EQ(list.assets().size(), 3u);
    EXPECT_EQ(list.asset(), list.assets()[0]);

    auto both = surface(R"({"surface_assets": [{"campaign_id": "a"}], "surface_asset": {"campaign_id": "z"}})");
    // When both are sent, the single creative is not added to the list but does win as asset().
    // Code must therefore not assume that asset() is found in assets().
    EXPECT_EQ(both.assets().size(), 1u);
    EXPECT_EQ(both.asset()->campaignId(), "z");

    auto neither = surface(R"({"surface_assets": []})");
    EXPECT_TRUE(neither.assets().empty());
    EXPECT_EQ(neither.asset(), nullptr);
}

TEST(ZephylInGameAdSurfaceDataInternal, LocalTestSurfacesGetGeneratedCreatives) {
    // Fixes the seed so that a failing round can be repeated. The number of creatives and their
    // durations vary, which is why the test checks ranges over twenty rounds.
    engine::Random::InitState(7);
    for (int round = 0; round < 20; ++round) {
        // The creative named server must not appear: a local test surface replaces what was sent
        // with its own.
        ZephylInGameAdSurfaceDataInternal s(std::string("sess"), J(R"({"surface_width": 64, "surface_height": 32,
            "surface_asset": {"campaign_id": "server"}})"), ZephylInGameAdType::LocalTest);
        ASSERT_GE(s.assets().size(), 2u);
        ASSERT_LE(s.assets().size(), 4u);
        EXPECT_EQ(s.asset(), s.assets()[0]);
        for (size_t i = 0; i < s.assets().size(); ++i) {
            auto* a = dynamic_cast<ZephylInGameAdAssetDataInternal*>(s.assets()[i].get());
            EXPECT_EQ(a->campaignId(), "TestCampaignId");
            EXPECT_TRUE(a->IsTestAsset());
            // The size comes from the surface and the last number from the position in the list,
            // so the second creative is TestTexture_64x32_1.
            EXPECT_EQ(a->GetImageURL(), "TestTexture_64x32_" + std::to_string(i));
            // Two click addresses take turns: even positions use the first and odd ones the
            // second.
            EXPECT_EQ(a->GetClickURL(), ZephylInGameAdSurfaceDataInternal::TestClickUrls[i % 2]);
            EXPECT_GE(a->displayDurationSeconds(), 3.0f);
            EXPECT_LE(a->displayDurationSeconds(), 10.0f);
            EXPECT_TRUE(a->GetImpressionURLs().empty());
        }
    }
}

TEST(ZephylInGameAdTextureInfoDataInternal, BadSurfacesAreLeftOutAndLogged) {
    engine::testing::LogCapture log;
    // Three of the four entries are unusable: null, the surface whose creative list holds a 7, and
    // the bare 3. One bad creative costs its whole surface, but the texture and the good surface
    // survive. Only two exceptions are logged, so one of the three is passed over without one.
    ZephylInGameAdTextureInfoDataInternal t(std::string("sess"), J(R"({"texture_id": "tex", "texture_width": 1024,
        "texture_height": "512", "texture_surfaces": [null, {"surface_id": "bad", "surface_assets": [7]}, {"surface_id": "good"}, 3]})"),
        ZephylInGameAdType::Server);
    EXPECT_EQ(t.textureId(), "tex");
    EXPECT_EQ(t.textureSize(), (ZephylSizeInt{1024, 512}));
    ASSERT_EQ(t.surfaces().size(), 1u);
    EXPECT_EQ(t.surfaces()[0]->surfaceId(), "good");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
    // A texture with no surface list is valid and simply has no surfaces.
    EXPECT_TRUE(ZephylInGameAdTextureInfoDataInternal(std::string("s"), J("{}"), ZephylInGameAdType::Server).surfaces().empty());
}

TEST(DateTimeUtils, DisplayStringIsShortTimeThenShortDateInTheCulture) {
    // The culture is shared by the whole process, so it is put back before the checks and a failed
    // one cannot leave later tests in en-US.
    std::string previous = engine::Culture::current();
    engine::Culture::SetCurrent("en-US");
    std::string text = DateTimeUtils::GetDateTimeDisplayString({2024, 5, 1, 13, 5, 0, 0});
    engine::Culture::SetCurrent(previous);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // 13:05 must appear as 1:05 with PM after it; what separates the two is left unchecked.
    EXPECT_EQ(text.rfind("1:05", 0), 0u) << text;
    EXPECT_NE(text.find("PM - 5/1/24"), std::string::npos) << text;
}
