#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace prefstest {

/// Runs `body` in a forked child with the rights of a player: when the suite runs as root (as on CI),
/// the child first becomes the unprivileged user nobody, who is handed `workDir`, so that file
/// permissions hold as they do on a player's machine. `body` returns what went wrong, "" when nothing
/// did; the result is that text, or why the child could not report.
inline std::string runUnprivileged(const std::filesystem::path& workDir, const std::function<std::string()>& body) {
    constexpr uid_t kNobody = 65534;
    constexpr unsigned kHangSeconds = 120;
    const bool root = geteuid() == 0;
    if (root && chown(workDir.c_str(), kNobody, kNobody) != 0) return "cannot hand " + workDir.string() + " to nobody";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // A body that hangs (a file that blocks when opened) fails its test instead of stalling the suite.
        alarm(kHangSeconds);
        std::string report;
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            report = "cannot become nobody";
        } else {
            try {
                report = body();
            } catch (const std::exception& e) {
                report = std::string("threw: ") + e.what();
            }
        }
        const char* bytes = report.data();
        for (std::size_t left = report.size(); left > 0;) {
            const ssize_t wrote = write(pipeEnds[1], bytes, left);
            if (wrote <= 0) break;
            bytes += wrote;
            left -= static_cast<std::size_t>(wrote);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " (the child ended with status " + std::to_string(status) + ")";
    return report;
}

/// Collects the failures of a check made where gtest cannot report (a forked child).
class Findings {
public:
    void expect(bool holds, const std::string& what) {
        if (!holds) text_ += what + "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace prefstest
