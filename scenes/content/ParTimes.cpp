/*
 * Reads a day and a night par time for each level, along with two thresholds, from one JSON file,
 * and can write them out again. load() passes the file's text to parse(), which checks it through
 * JsonFields, and write() uses the same keys that parse() looks for.
 */
#include "scenes/content/ParTimes.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include "scenes/content/JsonFields.h"

// Level numbers start at 1, so level 3 at night reads par[2][1]. A number outside the list gives
// 0, the same value parse() stores for a time left out of the file.
double ParTimes::parOf(int levelNumber, bool night) const {
    if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > par.size()) return 0.0;
    return par[static_cast<std::size_t>(levelNumber - 1)][night ? 1 : 0];
}

ParTimes ParTimes::load(const std::filesystem::path& contentDir) {
    std::ifstream in(contentDir / kFile);
    // A file that cannot be opened gives default thresholds and no times, without noting a
    // problem.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

ParTimes ParTimes::parse(const std::string& text) {
    ParTimes times;
    JsonFields fields(kFile);
    // With exceptions turned off, broken text comes back as a discarded value, which the next test
    // catches.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        fields.problem("", "is not a JSON object");
        times.problems = fields.problems();
        return times;
    }
    times.thresholds.parMargin = fields.number(root, "", "parMargin", 0.0, 10.0, 0.25);
    times.thresholds.limitShare = fields.number(root, "", "limitShare", 0.0, 1.0, 0.5);
    if (const nlohmann::json* levels = fields.member(root, "", "levels")) {
        if (!levels->is_array()) {
            fields.problem("/levels", "must be an array");
        } else {
            for (std::size_t i = 0; i < levels->size(); ++i) {
                std::string at = "/levels/" + std::to_string(i);
                const nlohmann::json& level = (*levels)[i];
                if (!level.is_object()) {
                    fields.problem(at, "must be an object");
                    times.par.push_back({0.0, 0.0});
                    continue;
                }
                times.par.push_back({fields.number(level, at, "day", 0.0, 3600.0, 0.0),
                                     fields.number(level, at, "night", 0.0, 3600.0, 0.0)});
            }
        }
    }
    times.problems = fields.problems();
    // One problem drops the par times of all levels, while the thresholds keep what was read.
    if (!times.problems.empty()) times.par.clear();
    return times;
}

void ParTimes::write(std::ostream& out) const {
    // Times are rounded to two decimals, so 61.237 is written as 61.24. The setting stays on the
    // stream after the call.
    out << std::fixed << std::setprecision(2);
    out << "{\n  \"parMargin\": " << thresholds.parMargin << ",\n  \"limitShare\": " << thresholds.limitShare
        << ",\n  \"levels\": [\n";
    // JSON allows no comma after the last element, hence the test against the list's size.
    for (std::size_t i = 0; i < par.size(); ++i)
        out << "    {\"day\": " << par[i][0] << ", \"night\": " << par[i][1] << "}" << (i + 1 < par.size() ? "," : "")
            << "\n";
    out << "  ]\n}\n";
}
