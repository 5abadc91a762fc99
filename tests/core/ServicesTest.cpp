/*
 * Checks that a service is found only under the type it was added as or aliased to, and that two
 * Services objects share no entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Services.h"

namespace {

using engine::Services;

struct Store {
    virtual ~Store() = default;
};
struct FileStore : Store {};
struct Clock {};
struct NeverAdded {};

TEST(Services, EachServiceIsFoundByItsTypeAndAnAliasByItsBaseInThatEngineOnly) {
    Services first, second;
    EXPECT_EQ(first.find<Clock>(), nullptr);
    FileStore& store = first.add(std::make_unique<FileStore>());
    EXPECT_EQ(first.find<Store>(), nullptr) << "a base is reached only through an alias";
    first.alias<Store>(store);
    Clock& clock = second.add(std::make_unique<Clock>());

    EXPECT_EQ(first.find<FileStore>(), &store);
    EXPECT_EQ(first.find<Store>(), &store);
    EXPECT_EQ(first.find<Clock>(), nullptr);
    EXPECT_EQ(second.find<Clock>(), &clock);
    EXPECT_EQ(second.find<FileStore>(), nullptr);
    EXPECT_EQ(second.find<NeverAdded>(), nullptr);
    // For a missing type find() answers null but get() throws, so callers of get() need no null
    // check.
    EXPECT_THROW(second.get<NeverAdded>(), std::logic_error);
}

}  // namespace
