/*
 * Reads the par table from its JSON file, answers lookups by level and mode, and writes the table
 * back in the layout that `parse` reads. `load` finds the file and passes its text to `parse`,
 * which collects problems in a JsonFields while it fills the table.
 */
#include "scenes/content/ParTimes.h"

#include <iomanip>

#include "scenes/content/ContentLimits.h"
#include "scenes/content/ContentText.h"
#include "scenes/content/JsonFields.h"

double ParTimes::parOf(int levelNumber, bool night) const {
    // Level numbers start at 1: level 3 by night is `par[2][1]`. Numbers below 1 or past the table
    // give 0, the value that also stands for a par not set.
    if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > par.size()) return 0.0;
    return par[static_cast<std::size_t>(levelNumber - 1)][night ? 1 : 0];
}

ParTimes ParTimes::load(const std::filesystem::path& contentDir) {
    if (!std::filesystem::exists(contentDir / kFile)) return {};
    ParTimes times;
    if (std::optional<std::string> text = ContentText::read(contentDir / kFile, kFile, times.problems))
        return parse(*text);
    return times;
}

ParTimes ParTimes::parse(const std::string& text) {
    ParTimes times;
    JsonFields fields(kFile);
    fields.read(text, [&](const nlohmann::json& root) {
        if (!root.is_object()) {
            fields.problem("", "should hold one object");
            return;
        }
        times.thresholds.parMargin = fields.number(root, "", "parMargin", 0.0, 10.0, 0.25);
        times.thresholds.limitShare = fields.number(root, "", "limitShare", 0.0, 1.0, 0.5);
        const nlohmann::json& levels = fields.array(root, "", "levels", content_limits::kLevels);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::string at = JsonFields::path("/levels", i);
            const nlohmann::json& level = levels[i];
            if (!level.is_object()) {
                fields.problem(at, "should be an object");
                times.par.push_back({0.0, 0.0});
                continue;
            }
            times.par.push_back({fields.number(level, at, "day", 0.0, 3600.0, 0.0),
                                 fields.number(level, at, "night", 0.0, 3600.0, 0.0)});
        }
    });
    times.problems = fields.problems();
    // One bad field drops the whole table, so `parOf` then gives 0 for each level; the thresholds
    // stay as they were read.
    if (!times.problems.empty()) times.par.clear();
    return times;
}

void ParTimes::write(std::ostream& out) const {
    // Both settings stay on the stream after the call. Times are rounded to hundredths: 41.237
    // goes out as 41.24.
    out << std::fixed << std::setprecision(2);
    out << "{\n  \"parMargin\": " << thresholds.parMargin << ",\n  \"limitShare\": " << thresholds.limitShare
        << ",\n  \"levels\": [\n";
    for (std::size_t i = 0; i < par.size(); ++i)
        out << "    {\"day\": " << par[i][0] << ", \"night\": " << par[i][1] << "}" << (i + 1 < par.size() ? "," : "")
            << "\n";
    out << "  ]\n}\n";
}
