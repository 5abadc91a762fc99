/*
 * Turns a line of text into a command call: the first word picks the handler from the map, the
 * rest become its arguments. Errors end as printed lines plus one flag that stays set, from which
 * GameApp derives its exit status.
 */
#include "app/Console.h"

#include <utility>

#include "platform/core/CallbackGuard.h"

namespace app {

void Console::add(std::string name, std::string usage, Handler handler) {
    // Adding a name again replaces the earlier command.
    commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

std::vector<std::string> Console::split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            // A quote alone starts a word, so "" gives an empty argument, and a"b c"d gives the
            // one word ab cd.
            inWord = true;
        } else if (!quoted && ch == '#') {
            break;
        } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')) {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    // The last word has no blank after it; an unclosed quote also ends here.
    if (inWord) words.push_back(word);
    return words;
}

CommandResult Console::execute(std::string_view line) {
    std::vector<std::string> words = split(line);
    if (words.empty()) return {};
    auto it = commands_.find(words.front());
    try {
        // Thrown inside the try, so an unknown name is reported and counted like a handler's own
        // error.
        if (it == commands_.end()) throw CommandError("unknown command '" + words.front() + "' (try 'help')");
        engine::TextArgs args(words.begin() + 1, words.end());
        return it->second.handler(args, output_);
    } catch (...) {
        failed_ = true;
        output_("error: " + engine::currentExceptionText());
    }
    // A failed command asks for no wait.
    return {};
}

void Console::fail(const std::string& what) {
    failed_ = true;
    output_("error: " + what);
}

std::vector<std::string> Console::usages() const {
    std::vector<std::string> out;
    // Map order: sorted by name.
    for (const auto& [name, command] : commands_) out.push_back(command.usage);
    return out;
}

}  // namespace app
