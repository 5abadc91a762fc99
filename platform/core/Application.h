#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/MulticastEvent.h"

namespace engine {

class Log;

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalNetwork = 2 };

/// The application's place in its host: network reachability, focus, the wall clock, screen density,
/// opening web links. An engine service; backends feed it, the console can move it.
class Application {
public:
    using LinkOpener = std::function<bool(const std::string& url)>;

    explicit Application(Log& log) : log_(log) {}

    /// On desktop: local network when an interface other than loopback is up; never when offline.
    Reachability reachability() const;
    void setOffline(bool offline) { offline_ = offline; }
    /// Reports this reachability (unless offline) whatever the interfaces say: the console's
    /// `net online`, tests. Empty: ask the interfaces again.
    void forceReachability(std::optional<Reachability> reachability) { forced_ = reachability; }
    bool offline() const { return offline_; }

    bool focused() const { return focused_; }
    /// Backends report focus here; listeners hear each change once.
    void setFocus(bool focused);
    MulticastEvent<bool> focusChanged;

    /// How far the clock may be moved ahead in all: a century, well inside what the system clock can hold.
    static constexpr std::chrono::seconds kMaxClockAhead{36525LL * 24 * 3600};

    /// Local wall-clock time, which the headless runner can move forward.
    std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now() + clockOffset_; }
    /// Moves the clock forward; throws std::invalid_argument (and leaves it) when `by` is negative or
    /// would take it more than kMaxClockAhead ahead.
    void advanceClock(std::chrono::seconds by);
    std::chrono::seconds clockAhead() const { return std::chrono::duration_cast<std::chrono::seconds>(clockOffset_); }

    /// Dots per inch of the screen the game is shown on (160 is a phone's baseline).
    float screenDensity() const { return density_; }
    void setScreenDensity(float dpi) { density_ = dpi; }

    /// Opens an http or https link in the system browser; anything else is refused and logged.
    bool openUrl(std::string_view url);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

private:
    Log& log_;
    bool offline_ = false;
    std::optional<Reachability> forced_;
    bool focused_ = true;
    std::chrono::system_clock::duration clockOffset_{0};
    float density_ = 160.0f;
    LinkOpener opener_;
};

}  // namespace engine
