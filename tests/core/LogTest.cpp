/*
 * Checks how a log with a bounded tail lets go of old lines. The second constructor argument caps
 * the tail, and takeUnread() hands over only those lines written since the previous take that the
 * tail still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Log, AFullTailKeepsTheNewestLinesInOrderAndTheUnreadOnesSinceTheLastTake) {
    engine::Log log{engine::Log::Echo::None, 3};
    log.write("one");
    log.write("two");
    EXPECT_EQ(log.takeUnread(), (Lines{"one", "two"}));
    // Long lines, so that each one owns storage that the tail passes on as it turns over.
    log.write("three, long enough to leave the short-string buffer");
    log.write("four, long enough to leave the short-string buffer");
    EXPECT_EQ(log.tail(), (Lines{"two", "three, long enough to leave the short-string buffer",
                                 "four, long enough to leave the short-string buffer"}));
    EXPECT_EQ(log.takeUnread(), (Lines{"three, long enough to leave the short-string buffer",
                                       "four, long enough to leave the short-string buffer"}));
    // Four lines through a tail of three push out both long lines and "5" too, which is lost
    // without having been read.
    for (const char* line : {"5", "6", "7", "8"}) log.write(line);
    EXPECT_EQ(log.tail(), (Lines{"6", "7", "8"}));
    EXPECT_EQ(log.takeUnread(), (Lines{"6", "7", "8"}));  // older unread lines left the tail
    EXPECT_FALSE(log.contains("four"));
}

TEST(Log, ATailOfNoLinesKeepsNothing) {
    // With room for nothing, write() has no oldest line to replace, so this capacity needs
    // handling of its own.
    engine::Log log{engine::Log::Echo::None, 0};
    log.write("gone");
    EXPECT_TRUE(log.tail().empty());
    EXPECT_TRUE(log.takeUnread().empty());
}

}  // namespace
