/*
 * Exercises the JSON helpers: DumpJson, ParseJson, and the typed readers JsonGet and JsonGetOr.
 * Failure is reported through the return value, not by an exception, and the output argument then
 * keeps its old content. For that reason the tests fill outputs with a marker first and look for
 * it afterwards. The last test covers the limits on size and depth.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"

using engine::Json;

namespace {
enum class Side : int { left = 0, right = 1, centre = 2 };
}

TEST(Json, MembersKeepTheOrderTheyWereWrittenIn) {
    Json record;
    // The keys are deliberately not in alphabetical order, so a container that sorts them would
    // fail here.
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
        // The marker 42 occurs nowhere in the document, so a write by a refused read would show.
        int32_t out = 42;
        EXPECT_EQ(engine::JsonGet(j, c.key, out), c.isAccepted) << c.key;
        if (!c.isAccepted) {
            EXPECT_EQ(out, 42) << c.key;
        }
    }
    uint32_t u = 5;
    // -1 has no unsigned counterpart and must not wrap round. 3000000000 is above the int32 limit
    // of 2147483647 but fits into 32 unsigned bits.
    EXPECT_FALSE(engine::JsonGet(j, "neg", u));
    EXPECT_TRUE(engine::JsonGet(j, "big", u));
    EXPECT_EQ(u, 3000000000u);

    float f = 0;
    EXPECT_TRUE(engine::JsonGet(j, "i", f));  // a whole number is a valid float
    EXPECT_EQ(f, 7.f);
    EXPECT_FALSE(engine::JsonGet(j, "s", f));
    // 1e300 exceeds the largest float, about 3.4e38, and would become infinity. A double can hold
    // it.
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
    // The first element is a valid int and the second isn't. The old vector must survive whole,
    // not be left half filled.
    EXPECT_FALSE(engine::JsonGet(j, "mixed", v));
    EXPECT_EQ(v, std::vector<int>{9});
    EXPECT_TRUE(engine::JsonGet(j, "arr", v));
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));

    Side side = Side::left;
    EXPECT_TRUE(engine::JsonGet(j, "side", side));
    EXPECT_EQ(side, Side::centre);
    // "s" holds a text, so the fallback is returned.
    EXPECT_EQ(engine::JsonGetOr(j, "s", Side::right), Side::right);

    Json notObject = Json::array({1});
    // Asking an array for a member is a plain refusal, not an error that throws.
    EXPECT_FALSE(engine::JsonGet(notObject, "i", i));
}

TEST(Json, MalformedTextGivesFalseWithReason) {
    // Besides broken syntax, this includes a number too large for a double (1e999) and a byte that
    // isn't valid UTF-8.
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
    // 0xff can't occur in UTF-8. The dump has to replace it so that the text can be parsed again.
    EXPECT_NO_THROW(text = engine::DumpJson(j));
    Json back;
    EXPECT_TRUE(engine::ParseJson(text, back));
}

TEST(Json, NestingAndSizeAreBoundedBeforeParsing) {
    auto nested = [](int levels, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        text += "1";
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    // An escaped quote doesn't end the string, but the quote after an escaped backslash does. A
    // depth count that got this wrong would take the brackets in the text for real nesting.
    const std::string escapedQuotes =
        R"({"s": "\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\\", "t": [1]})";
    struct Case {
        const char* what;
        std::string text;
        bool isAccepted;
        const char* reason;
    };
    // The 65th bracket stands at byte 64, counted from 0, and 33 pairs of object and array make 66
    // levels. The last text is 4 MiB - 1 letters plus two quotes, one byte over 4 MiB.
    const Case cases[] = {
        {"64 arrays", nested(64, "[", "]"), true, ""},
        {"65 arrays", nested(65, "[", "]"), false, "nested deeper than 64 levels (at byte 64)"},
        {"objects and arrays", nested(33, R"({"a":[)", "]}"), false, "nested deeper than 64"},
        {"110,000 levels", "{\"s\": " + nested(110000, "[", "]") + ", \"b\": 0}", false, "nested deeper"},
        {"unclosed 100,000 levels", std::string(100000, '{'), false, "nested deeper"},
        {"brackets inside a string", "{\"s\": \"" + std::string(1000, '[') + "\"}", true, ""},
        {"escaped quotes inside a string", escapedQuotes, true, ""},
        {"4 MiB and one byte", "\"" + std::string((4u << 20) - 1, 'a') + "\"", false, "over the limit"},
    };
    for (const auto& c : cases) {
        Json out = {{"kept", true}};
        std::string error;
        EXPECT_EQ(engine::ParseJson(c.text, out, &error), c.isAccepted) << c.what << ": " << error;
        if (!c.isAccepted) {
            // `reason` need only be part of the message, so most cases give just its start.
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(engine::DumpJson(out), R"({"kept":true})") << c.what;
        }
    }
    // A reader can ask for less.
    Json out;
    // The object and two arrays make three levels against a limit of 2. The next text is 12 bytes
    // long against a limit of 8, and the last one stays within both limits.
    EXPECT_FALSE(engine::ParseJson(R"({"a":[[1]]})", out, nullptr, {.maxBytes = 100, .maxDepth = 2}));
    EXPECT_FALSE(engine::ParseJson(R"({"a":"long"})", out, nullptr, {.maxBytes = 8, .maxDepth = 2}));
    EXPECT_TRUE(engine::ParseJson(R"({"a":[1]})", out, nullptr, {.maxBytes = 100, .maxDepth = 2}));
}
