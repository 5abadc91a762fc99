#pragma once

#include <filesystem>

/// The folder the game reads its content files from: until the game chooses one (the folder given with
/// `--content-dir`, else the first that `contentPlaces()` holds), the build tree's own `content/`.
class ContentDir {
public:
    /// The source tree's `content/` this binary was built from (developers, tests).
    static std::filesystem::path buildTree();
    static const std::filesystem::path& current();
    static void use(std::filesystem::path folder);

private:
    static std::filesystem::path& chosen();
};
