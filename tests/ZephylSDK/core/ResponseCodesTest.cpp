/*
 * Checks small helpers on plain values, with no server: which response codes count as errors, how
 * a response stores its message, and how null and true are read from text.
 */
#include "ZephylSDK/core/ReturnValues.h"
#include "ZephylSDK/core/ZephylAPIResponse.h"
#include "ZephylSDK/core/ZephylConnectResponseCode.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;

TEST(ZephylConnectResponseCode, ErrorsAreTheCodesNamedWithE) {
    using X = ZephylConnectResponseCodeExtensions;
    for (auto c : {Code::EBusyTryAgain, Code::ENetworkError, Code::ECampaignNull, Code::EUnknown, Code::EInvalidApiKey, Code::EGenericError})
        EXPECT_TRUE(X::IsErrorResponseCode(c)) << int(c);
    // The two casts try bare numbers, one of them negative, which must not count as errors either.
    for (auto c : {Code::IOk, Code::IUserDoesNotExist, Code::INoCampaigns, Code::IUnknown, Code(1015), Code(-1)})
        EXPECT_FALSE(X::IsErrorResponseCode(c)) << int(c);
    // The lookup ignores case, and an unknown name gives no value instead of a fallback code.
    EXPECT_EQ(X::FindByName("eunknown"), Code::EUnknown);
    EXPECT_EQ(X::FindByName("Nope"), std::nullopt);
}

TEST(ZephylAPIResponse, NullMessageIsKeptAsAWord) {
    ZephylAPIResponse<bool> a(true, Code::IOk, std::nullopt);
    EXPECT_EQ(a.Message, "<null>");
    // An empty message stays empty; only a missing one is replaced by the word.
    ZephylAPIResponse<bool> b(false, Code::EUnknown, std::string());
    EXPECT_EQ(b.Message, "");
    EXPECT_EQ(b.ResponseCode, Code::EUnknown);
}

TEST(ReturnValues, NullAndTrueTexts) {
    struct Case { ZephylText value; bool isNull, isTrue; };
    // Letter case is ignored but spaces are not trimmed: a lone space is not null, and "true "
    // with a trailing space is not true.
    for (auto& c : {Case{std::nullopt, true, false}, Case{"", true, false}, Case{"NULL", true, false}, Case{"nUlL", true, false},
                    Case{" ", false, false}, Case{"True", false, true}, Case{"TRUE", false, true}, Case{"1", false, false},
                    Case{"yes", false, false}, Case{"true ", false, false}}) {
        EXPECT_EQ(ReturnValues::IsNull(c.value), c.isNull) << TextOrEmpty(c.value);
        EXPECT_EQ(ReturnValues::IsTrue(c.value), c.isTrue) << TextOrEmpty(c.value);
    }
    EXPECT_EQ(ReturnValues::ParseNullable(std::string("Null")), std::nullopt);
    EXPECT_EQ(ReturnValues::ParseNullable(std::string("x")), "x");
    EXPECT_STREQ(ReturnValues::StringifyBool(false), "false");
}
