/*
 * Reads a whole content file into memory, or notes one problem and returns nothing. Kind and size
 * are checked before the file is opened.
 */
#include "scenes/content/ContentText.h"

#include <fstream>
#include <sstream>

#include "scenes/content/ContentLimits.h"

std::optional<std::string> ContentText::read(const std::filesystem::path& path, const std::string& shownName,
                                             std::vector<ContentError>& problems) {
    std::error_code failed;
    // `status` follows symbolic links, so a link to a regular file is accepted.
    std::filesystem::file_status status = std::filesystem::status(path, failed);
    if (failed || !std::filesystem::exists(status)) {
        problems.push_back({shownName, "", "cannot be read from " + path.parent_path().string()});
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problems.push_back({shownName, "", "is not a regular file"});
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (!failed && size > content_limits::kFileBytes) {
        problems.push_back(
            {shownName, "", "is larger than " + std::to_string(content_limits::kFileBytes) + " bytes"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file passes: copying no characters sets the fail bit on `text`, not on `in`.
    // `failed` still holds the result of the size query, so an unknown size is refused here.
    if (!in || failed) {
        problems.push_back({shownName, "", "cannot be read"});
        return std::nullopt;
    }
    return text.str();
}
