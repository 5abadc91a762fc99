/*
 * Checks the application's dealings with the system around it: opening links, network state,
 * window focus and the wall clock. A replaceable link opener and setters for the other states let
 * the tests run without a browser, a network or any waiting.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {

// Keeps every call in order, so a notification sent twice shows up as an extra entry.
struct FocusListener {
    std::vector<bool> heard;
    void onFocus(bool f) { heard.push_back(f); }
};

TEST(Application, OnlyWebLinksAreOpened) {
    engine::Log log{engine::Log::Echo::None};
    engine::Application app(log);
    std::vector<std::string> opened;
    // Stands in for the browser and reports success, so a false from openUrl comes from the
    // refusal, not from the opener.
    app.setLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c : {Case{"https://example.org/privacy", true}, Case{"http://example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"market://details?id=x", false}, Case{"", false}})
        EXPECT_EQ(app.openUrl(c.url), c.opens) << c.url;
    // Only the two web links got through; the refused ones never reached the opener.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(log.contains("refused to open a link that is not http or https: file:///etc/passwd"));
}

TEST(Application, OfflineIsNeverReachableAndFocusChangesAreHeardOnce) {
    engine::Log log{engine::Log::Echo::None};
    engine::Application app(log);
    app.setOffline(true);
    EXPECT_EQ(app.reachability(), engine::Reachability::NotReachable);

    FocusListener listener;
    app.focusChanged.subscribe(&listener, &FocusListener::onFocus);
    app.setFocus(false);
    // Repeats the current state, so it must not be announced again.
    app.setFocus(false);
    app.setFocus(true);
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true}));
}

TEST(Application, TheWallClockCanBeMovedForward) {
    engine::Log log{engine::Log::Echo::None};
    engine::Application app(log);
    auto before = app.now();
    app.advanceClock(std::chrono::hours(24));
    // At least a day rather than exactly one, because real time also passes between the two
    // readings.
    EXPECT_GE(app.now() - before, std::chrono::hours(24));
}

}  // namespace
