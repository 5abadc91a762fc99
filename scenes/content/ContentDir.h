#pragma once

#include <filesystem>

/// Where the game's content files are: the folder given with `--content-dir`, else the one compiled in
/// (the source tree's `content/`).
class ContentDir {
public:
    static std::filesystem::path builtIn();
    static const std::filesystem::path& current();
    static void use(std::filesystem::path folder);

private:
    static std::filesystem::path& chosen();
};
