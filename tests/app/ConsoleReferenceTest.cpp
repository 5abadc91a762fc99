/*
 * Keeps the console table in README.md and the usages reported by the game's console in step. One
 * helper reads the first cells out of the Markdown table, another turns a usage back into such a
 * cell for the failure messages, and the test compares the two lists in both directions. The
 * comparison is by exact text, so a reworded argument fails it just as a missing command does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/prefs/TempDir.h"

namespace {

/// The first cell of every row of the table under the README's "### Console" heading, as the command
/// would type it: the code span unwrapped and `\|` read as `|`.
std::vector<std::string> documentedUsages(const std::filesystem::path& readme) {
    std::ifstream in(readme);
    std::vector<std::string> usages;
    std::string line;
    bool inSection = false, inTable = false;
    while (std::getline(in, line)) {
        if (line.starts_with("#")) {
            // The next line starting with `#` ends the section whatever its level, so the table
            // has to stand before a subheading.
            if (inSection) break;
            inSection = line == "### Console";
            continue;
        }
        if (!inSection) continue;
        if (!line.starts_with("|")) {
            if (inTable) break;
            continue;
        }
        // The first table line is taken as the header. The separator is known only by its leading
        // `|---`; written as `| --- |` it would be collected as a usage.
        bool header = !inTable;
        inTable = true;
        if (header || line.starts_with("|---")) continue;
        std::string cell;
        // Starts after the opening pipe. An escaped pipe becomes a plain one and a bare pipe
        // closes the cell, so "| `a \| b` | text |" gives " `a | b` ".
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
                cell += '|';
                ++i;
            } else if (line[i] == '|') {
                break;
            } else {
                cell += line[i];
            }
        }
        // On a cell of spaces only, the first erase empties it, and the second then gets npos + 1,
        // which is 0, and does nothing.
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
        usages.push_back(cell);
    }
    return usages;
}

std::string markdownCell(std::string usage) {
    // Moves on by two to pass the backslash and the pipe just written; a step of one would find
    // the same pipe again and never end.
    for (std::size_t at = usage.find('|'); at != std::string::npos; at = usage.find('|', at + 2))
        usage.replace(at, 1, "\\|");
    return "`" + usage + "`";
}

TEST(ConsoleReference, TheReadmeTableListsExactlyWhatHelpPrints) {
    const std::filesystem::path readme = std::filesystem::path(STUNTPARK_SOURCE_DIR) / "README.md";
    prefstest::TempDir data;
    app::GameOptions options;
    options.headless = true;
    options.inMemoryPrefs = true;
    options.dataDir = data.path();
    const std::vector<std::string> printed = app::GameApp(options).console().usages();
    ASSERT_GT(printed.size(), 10u) << "the game's console lost its commands";

    const std::vector<std::string> documented = documentedUsages(readme);
    ASSERT_FALSE(documented.empty()) << "no table under \"### Console\" in " << readme;
    const std::set<std::string> inReadme(documented.begin(), documented.end());
    const std::set<std::string> inHelp(printed.begin(), printed.end());
    // The set drops repeats, so a smaller size than the list's means a duplicated row.
    EXPECT_EQ(inReadme.size(), documented.size()) << "a command has two rows in the README's console table";
    for (const auto& usage : inHelp)
        EXPECT_TRUE(inReadme.count(usage))
            << "README.md's console table (under \"### Console\") has no row for the command `help` lists as '"
            << usage << "'. Add this row, in alphabetical order, with what the command does:\n| "
            << markdownCell(usage) << " | ... |";
    for (const auto& usage : inReadme)
        EXPECT_TRUE(inHelp.count(usage))
            << "README.md's console table has the row " << markdownCell(usage)
            << ", but `help` lists no such usage. Make its first cell exactly what the command registers "
               "(Console::add's usage), or remove the row for a command that is gone.";
}

}  // namespace
