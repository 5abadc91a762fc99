#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenes/content/ContentError.h"
#include "scenes/content/LevelData.h"

/// Reads and validates one level file. Every problem names the file and the field (a JSON pointer).
struct LevelFile {
    struct Result {
        std::optional<LevelData> level;  ///< set only when there is no problem
        std::vector<ContentError> problems;
    };
    /// `shownName` is how messages name the file (relative to the content folder).
    static Result read(const std::filesystem::path& path, const std::string& shownName);
    static Result parse(const std::string& text, const std::string& shownName);
};
