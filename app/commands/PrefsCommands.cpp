/*
 * Registers one console command whose first argument picks an action on the prefs store. Each
 * action checks its argument count, then parses any number, and only then touches the store, so a
 * malformed line changes nothing. Errors leave as CommandError, and the same usage text serves the
 * help and those errors.
 */
#include "app/commands/PrefsCommands.h"

#include "platform/prefs/PrefsStore.h"

namespace app {

namespace {

constexpr const char* kUsage = "prefs clear | set-int K V | set-float K V | get K | dump";

std::string formatValue(const engine::PrefsEntry& entry) {
    // The value is floating point, so the cast makes 5 print as "5" where std::to_string would
    // give "5.000000".
    if (entry.type == engine::PrefsEntry::Type::Int) return std::to_string(static_cast<long long>(entry.value));
    char buffer[64];
    // %g keeps six significant digits: 1234567 prints as 1.23457e+06, so the output can be rounder
    // than the stored value.
    std::snprintf(buffer, sizeof buffer, "%g", entry.value);
    return buffer;
}

// The store keeps an unsaved value for the session; the console still says it was not saved.
void requireSaved(bool saved, const std::string& key) {
    if (!saved) throw CommandError("'" + key + "' is kept for this session only: it could not be saved (see the log)");
}

}  // namespace

void addPrefsCommands(Console& console, engine::Engine& engine) {
    console.add("prefs", kUsage, [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        auto& store = engine.get<engine::PrefsStore>();
        // The count includes the verb, so "get K" needs 2. It must run before args[1] or args[2]
        // is read.
        auto need = [&](std::size_t count) {
            if (args.size() != count) throw CommandError(std::string("usage: ") + kUsage);
        };
        if (args.empty()) throw CommandError(std::string("usage: ") + kUsage);
        const std::string& verb = args[0];
        if (verb == "clear") {
            need(1);
            store.clear();
        } else if (verb == "set-int") {
            need(3);
            int value = engine::parseInteger<int>(args[2], "V");
            requireSaved(store.setInt(args[1], value), args[1]);
        } else if (verb == "set-float") {
            need(3);
            float value = engine::parseFinite<float>(args[2], "V");
            requireSaved(store.setFloat(args[1], value), args[1]);
        } else if (verb == "get") {
            need(2);
            auto entry = store.entry(args[1]);
            // An absent key is an ordinary answer here, not an error.
            out(entry ? args[1] + " = " + formatValue(*entry) : args[1] + " absent");
        } else if (verb == "dump") {
            need(1);
            for (const auto& entry : store.entries())
                out(entry.key + (entry.type == engine::PrefsEntry::Type::Int ? " int " : " float ") +
                    formatValue(entry));
        } else {
            throw CommandError(std::string("usage: ") + kUsage);
        }
        return CommandResult{};
    });
}

}  // namespace app
