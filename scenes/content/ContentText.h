#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenes/content/ContentError.h"

/// The text of one content file. Anything but a regular file within the size cap is refused with a
/// problem (a pipe would block the reader, a huge file would only be refused after it was read).
struct ContentText {
    static std::optional<std::string> read(const std::filesystem::path& path, const std::string& shownName,
                                           std::vector<ContentError>& problems);
};
