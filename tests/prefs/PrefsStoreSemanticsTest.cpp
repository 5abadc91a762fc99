/*
 * Runs one set of tests against both the in-memory and the SQLite-backed store, so that code
 * holding a PrefsStore can expect the same behaviour from either. A maker type supplies a log and
 * builds the store, and the fixture keeps both for the length of a test. After the test body,
 * TearDown expects no unread log lines, so a test that provokes some has to take them itself.
 * Values are written and read within one open store; nothing here reopens it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/TempDir.h"

using engine::PrefsEntry;
using engine::PrefsStore;

namespace {

struct MemoryStoreMaker {
    static constexpr const char* kName = "Memory";
    // The memory store is not given this log; it is here because the fixture reads maker.log
    // whichever maker it holds.
    engine::Log log{engine::Log::Echo::None};
    std::unique_ptr<PrefsStore> make() { return std::make_unique<engine::MemoryPrefsStore>(); }
};

struct SqliteStoreMaker {
    static constexpr const char* kName = "Sqlite";
    prefstest::TempDir dir;
    engine::Log log{engine::Log::Echo::None};
    std::unique_ptr<PrefsStore> make() {
        return std::make_unique<engine::SqlitePrefsStore>(dir / engine::SqlitePrefsStore::kFileName, log);
    }
};

template <class Maker>
class PrefsStoreSemantics : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(maker.log.takeUnread(), std::vector<std::string>{}); }

    // Must stay above store: members are built in this order, so make() has a maker to run on, and
    // destroyed in reverse, so the store goes before the log and directory it was given.
    Maker maker;
    std::unique_ptr<PrefsStore> store = maker.make();
};

// GoogleTest calls GetName for each type, so test names carry "Memory" or "Sqlite" instead of an
// index.
struct MakerNames {
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PrefsStoreSemantics, StoreMakers, MakerNames);

TYPED_TEST(PrefsStoreSemantics, AbsentKeyReadsAsTheCallersDefault) {
    // The fixture is a base class that depends on the type parameter, so its members are found
    // only through this->.
    PrefsStore& prefs = *this->store;
    // Keeps the store from being empty, so the lookups below miss because of the key.
    prefs.setInt("other", 5);
    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getInt("missing", 42), 42);
    EXPECT_EQ(prefs.getFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.getFloat("missing", 2.5f), 2.5f);
    EXPECT_FALSE(prefs.hasKey("missing"));
    EXPECT_TRUE(prefs.hasKey("other"));
}

TYPED_TEST(PrefsStoreSemantics, ValuesComeBackBitForBit) {
    PrefsStore& prefs = *this->store;
    const std::vector<int> ints = {0, 1, -1, 1000000, std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::min()};
    const std::vector<float> floats = {0.1f,
                                       -3.25e-7f,
                                       -0.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < ints.size(); ++i) prefs.setInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) prefs.setFloat("f" + std::to_string(i), floats[i]);

    // The default 7 is not among the values written, so a key that got lost cannot pass as found.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(prefs.getInt("i" + std::to_string(i), 7), ints[i]);
    // Compares bit patterns because == is too lenient: -0.0f == 0.0f holds, although the bits are
    // 0x80000000 and 0.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat("f" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i << " = " << floats[i];
}

TYPED_TEST(PrefsStoreSemantics, ReadingAsTheOtherTypeFindsNothing) {
    PrefsStore& prefs = *this->store;
    prefs.setInt("laps", 3);
    prefs.setFloat("best", 61.25f);
    // The stored type has to match and nothing is converted: the int 3 read as a float gives the
    // default -1.0, not 3.0.
    EXPECT_EQ(prefs.getFloat("laps", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getInt("best", -7), -7);
    EXPECT_EQ(prefs.getInt("laps", -7), 3);
    EXPECT_EQ(prefs.getFloat("best", -1.0f), 61.25f);
    EXPECT_TRUE(prefs.hasKey("laps"));
    EXPECT_TRUE(prefs.hasKey("best"));
}

TYPED_TEST(PrefsStoreSemantics, WritingReplacesValueAndType) {
    PrefsStore& prefs = *this->store;
    prefs.setInt("volume", 5);
    prefs.setInt("volume", 6);
    EXPECT_EQ(prefs.getInt("volume"), 6);

    prefs.setFloat("volume", 0.75f);
    EXPECT_EQ(prefs.getInt("volume", -1), -1);
    EXPECT_EQ(prefs.getFloat("volume"), 0.75f);
    // One entry shows that the float took the int's place; a store keeping the types apart would
    // list volume twice.
    EXPECT_EQ(prefs.entries(), (std::vector<PrefsEntry>{{"volume", PrefsEntry::Type::Float, 0.75}}));

    prefs.setInt("volume", 2);
    EXPECT_EQ(prefs.getFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(prefs.entries(), (std::vector<PrefsEntry>{{"volume", PrefsEntry::Type::Int, 2.0}}));
}

TYPED_TEST(PrefsStoreSemantics, ClearRemovesEveryKeyAndTheStoreCarriesOn) {
    PrefsStore& prefs = *this->store;
    prefs.setInt("coins", 10);
    prefs.setFloat("best", 1.5f);
    prefs.clear();
    EXPECT_FALSE(prefs.hasKey("coins"));
    EXPECT_FALSE(prefs.hasKey("best"));
    EXPECT_EQ(prefs.getInt("coins", -1), -1);
    EXPECT_TRUE(prefs.entries().empty());

    prefs.setInt("coins", 11);
    EXPECT_EQ(prefs.getInt("coins"), 11);
}

TYPED_TEST(PrefsStoreSemantics, EntriesAreSortedByKeyBytes) {
    PrefsStore& prefs = *this->store;
    prefs.setInt("b", 1);
    prefs.setFloat("\xC3\xA9t\xC3\xA9", 2.5f);  // "été": bytes above ASCII sort last
    prefs.setInt("a_b", 3);
    prefs.setFloat("B", -4.0f);
    prefs.setInt("ab", 5);
    prefs.setInt("a", 6);
    using T = PrefsEntry::Type;
    // Bytes decide, not letters: 'B' (0x42) comes before 'a' (0x61), and '_' (0x5F) before 'b'
    // (0x62), which puts a_b ahead of ab. The byte 0xC3 must be compared as unsigned, or it would
    // sort first.
    EXPECT_EQ(prefs.entries(), (std::vector<PrefsEntry>{{"B", T::Float, -4.0},
                                                        {"a", T::Int, 6.0},
                                                        {"a_b", T::Int, 3.0},
                                                        {"ab", T::Int, 5.0},
                                                        {"b", T::Int, 1.0},
                                                        {"\xC3\xA9t\xC3\xA9", T::Float, 2.5}}));
}

TYPED_TEST(PrefsStoreSemantics, KeysMatchExactlyWhateverTheirCharacters) {
    PrefsStore& prefs = *this->store;
    // These would go wrong if a key were pasted into SQL text or matched as a pattern: a quote
    // ends a literal, and % and _ are LIKE wildcards, so "a_" would also match "ab".
    const std::vector<std::string> keys = {"",     "key",   "Key",        "it's", "a%", "a_", "ab", "a b",
                                           "x'); DELETE FROM prefs; --", "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87"};
    // Adding 100 keeps the values away from the default 0. The empty key is first and gets 100,
    // which the last check reads back.
    for (std::size_t i = 0; i < keys.size(); ++i) prefs.setInt(keys[i], static_cast<int>(i) + 100);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(prefs.hasKey(keys[i])) << "key '" << keys[i] << "'";
        EXPECT_EQ(prefs.getInt(keys[i]), static_cast<int>(i) + 100) << "key '" << keys[i] << "'";
    }
    // Equal counts show that no two keys, such as "key" and "Key", were merged into one.
    EXPECT_EQ(prefs.entries().size(), keys.size());
    EXPECT_FALSE(prefs.hasKey("KEY"));
    // A default view carries no pointer at all, and is still the empty key.
    EXPECT_EQ(prefs.getInt(std::string_view{}), 100);
}

TYPED_TEST(PrefsStoreSemantics, NaNLeavesTheKeyAsItWas) {
    PrefsStore& prefs = *this->store;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    prefs.setFloat("speed", 2.0f);
    // SQLite turns a bound NaN into NULL and so cannot give it back; both stores skip the write,
    // keeping an old value and creating no new key.
    prefs.setFloat("speed", nan);
    prefs.setFloat("fresh", nan);
    EXPECT_EQ(prefs.getFloat("speed"), 2.0f);
    EXPECT_FALSE(prefs.hasKey("fresh"));
    // Only the SQLite store reports the skipped writes, one line for each. Taking them here also
    // leaves TearDown an empty log.
    if constexpr (std::is_same_v<TypeParam, SqliteStoreMaker>) {
        const auto lines = this->maker.log.takeUnread();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("NaN for 'speed'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("NaN for 'fresh'"), std::string::npos) << lines[1];
    }
}

}  // namespace
