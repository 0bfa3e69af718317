#include <gtest/gtest.h>

#include "engine/core/Json.h"

using engine::Json;

namespace {
enum class Side : int { left = 0, right = 1, centre = 2 };
}

TEST(Json, MembersKeepTheOrderTheyWereWrittenIn) {
    Json record;
    record["zeta"] = 1;
    record["alpha"] = "a";
    record["mid"] = Json::array({3, 2, 1});
    EXPECT_EQ(engine::DumpJson(record), R"({"zeta":1,"alpha":"a","mid":[3,2,1]})");

    Json parsed;
    ASSERT_TRUE(engine::ParseJson(R"({"b":1,"a":2,"c":{"y":0,"x":0}})", parsed));
    EXPECT_EQ(engine::DumpJson(parsed), R"({"b":1,"a":2,"c":{"y":0,"x":0}})");
}

TEST(Json, GetRefusesMissingWrongTypeAndOutOfRangeAndLeavesOutUntouched) {
    Json j;
    ASSERT_TRUE(engine::ParseJson(R"({"i":7,"neg":-1,"big":3000000000,"f":1.5,"b":true,"s":"hola",
                                      "arr":[1,2,3],"mixed":[1,"x"],"side":2,"null":null,"huge":1e300})",
                                  j));
    int i = -99;
    EXPECT_TRUE(engine::JsonGet(j, "i", i));
    EXPECT_EQ(i, 7);
    struct Case {
        const char* key;
        bool isAccepted;
    };
    // Integers: floats, booleans, texts, null and out-of-range numbers are refused.
    for (auto c : {Case{"f", false}, Case{"b", false}, Case{"s", false}, Case{"null", false},
                   Case{"big", false}, Case{"missing", false}, Case{"neg", true}}) {
        int32_t out = 42;
        EXPECT_EQ(engine::JsonGet(j, c.key, out), c.isAccepted) << c.key;
        if (!c.isAccepted) {
            EXPECT_EQ(out, 42) << c.key;
        }
    }
    uint32_t u = 5;
    EXPECT_FALSE(engine::JsonGet(j, "neg", u));
    EXPECT_TRUE(engine::JsonGet(j, "big", u));
    EXPECT_EQ(u, 3000000000u);

    float f = 0;
    EXPECT_TRUE(engine::JsonGet(j, "i", f));  // a whole number is a valid float
    EXPECT_EQ(f, 7.f);
    EXPECT_FALSE(engine::JsonGet(j, "s", f));
    EXPECT_FALSE(engine::JsonGet(j, "huge", f));
    EXPECT_EQ(f, 7.f);
    double d = 0;
    EXPECT_TRUE(engine::JsonGet(j, "huge", d));

    bool b = false;
    EXPECT_FALSE(engine::JsonGet(j, "i", b));
    EXPECT_TRUE(engine::JsonGet(j, "b", b));
    EXPECT_TRUE(b);

    std::string s = "keep";
    EXPECT_FALSE(engine::JsonGet(j, "i", s));
    EXPECT_EQ(s, "keep");

    std::vector<int> v{9};
    EXPECT_FALSE(engine::JsonGet(j, "mixed", v));
    EXPECT_EQ(v, std::vector<int>{9});
    EXPECT_TRUE(engine::JsonGet(j, "arr", v));
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));

    Side side = Side::left;
    EXPECT_TRUE(engine::JsonGet(j, "side", side));
    EXPECT_EQ(side, Side::centre);
    EXPECT_EQ(engine::JsonGetOr(j, "s", Side::right), Side::right);

    Json notObject = Json::array({1});
    EXPECT_FALSE(engine::JsonGet(notObject, "i", i));
}

TEST(Json, MalformedTextGivesFalseWithReason) {
    for (const char* text :
         {"", "{", R"({"a":})", "[1,2", "nul", R"({"a":1} tail)", R"({"a":1e999})", "\xff"}) {
        Json out = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(engine::DumpJson(out), R"({"kept":true})") << text;
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Json j = {{"name", std::string("ok\xff")}};
    std::string text;
    EXPECT_NO_THROW(text = engine::DumpJson(j));
    Json back;
    EXPECT_TRUE(engine::ParseJson(text, back));
}
