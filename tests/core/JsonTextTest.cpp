/*
 * Checks what JsonText::parse gives back: a value for well-formed text, and otherwise no value but
 * a JSON Pointer to where reading stopped and a reason. Nesting is accepted up to
 * JsonText::kMaxDepth and refused one level past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonText.h"

namespace coretest {
namespace {

using engine::JsonText;

// Opens and closes arrays evenly, so depth alone decides whether the text is accepted: 3 gives
// [[[]]].
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonText, RefusalsNameWhereReadingStopped) {
    struct Case {
        const char* text;
        const char* pointer;
        const char* error;  ///< the start of the reason
    };
    // 1e999 and -1e400 follow JSON's grammar but overflow a double, hence a reason of their own.
    // In a pointer a slash within a key is written ~1 and a tilde ~0, so the key a/b~ becomes
    // a~1b~0.
    const Case cases[] = {
        {R"({"track": [{"piece": "straight"}, {"length": 1e999}]})", "/track/1/length",
         "holds a number out of range"},
        {R"({"a": [1, 2, -1e400]})", "/a/2", "holds a number out of range"},
        {R"({"levels": [{"day": 12.2}, {"day": 1)", "/levels/1/day", "is not valid JSON"},
        {R"({"a/b~": tru})", "/a~1b~0", "is not valid JSON"},
        {"", "", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        JsonText::Parsed parsed = JsonText::parse(c.text);
        EXPECT_FALSE(parsed.value.has_value()) << c.text;
        EXPECT_EQ(parsed.pointer, c.pointer) << c.text;
        EXPECT_TRUE(parsed.error.starts_with(c.error)) << c.text << ": " << parsed.error;
    }
    // Short enough for one line of the broken-level notice on a phone.
    EXPECT_EQ(JsonText::parse(R"({"a": 1e999})").error, "holds a number out of range: '1e999'");
    // The text is 10 characters long, so its end is reported at column 11.
    EXPECT_EQ(JsonText::parse(R"({"a": [1, )").error,
              "is not valid JSON at line 1, column 11: unexpected end of input; expected '[', '{', or a literal");
    JsonText::Parsed good = JsonText::parse(R"({"a": [1, {"b": null}], "c": "d"})");
    ASSERT_TRUE(good.value.has_value()) << good.error;
    EXPECT_EQ((*good.value)["/a/1"_json_pointer], nlohmann::json({{"b", nullptr}}));
}

TEST(JsonText, DocumentsDeeperThanTheLimitAreRefusedHoweverDeep) {
    EXPECT_TRUE(JsonText::parse(nested(JsonText::kMaxDepth)).value.has_value());
    JsonText::Parsed deeper = JsonText::parse(nested(JsonText::kMaxDepth + 1));
    EXPECT_FALSE(deeper.value.has_value());
    EXPECT_EQ(deeper.error, "is nested deeper than 32 levels");
    // As deep as an answer under the remote configuration's size cap can be: refused, not crashed on.
    EXPECT_FALSE(JsonText::parse(nested(32700)).value.has_value());
    // These arrays are never closed either; only the refusal is checked, not which reason wins.
    EXPECT_FALSE(JsonText::parse(R"({"a": )" + std::string(40000, '[')).value.has_value());
}

}  // namespace
}  // namespace coretest
