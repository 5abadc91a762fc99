/*
 * Keeps the content folder in one function-local static that starts as the build tree's; `use`
 * replaces it in place, so references from `current` see the new folder.
 */
#include "scenes/content/ContentDir.h"

std::filesystem::path ContentDir::buildTree() { return STUNTPARK_CONTENT_DIR; }

std::filesystem::path& ContentDir::chosen() {
    static std::filesystem::path folder = buildTree();
    return folder;
}

const std::filesystem::path& ContentDir::current() { return chosen(); }

void ContentDir::use(std::filesystem::path folder) { chosen() = std::move(folder); }
