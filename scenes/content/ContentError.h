#pragma once

#include <stdexcept>
#include <string>
#include <vector>

/// One problem in a content file: which file, which field (a JSON pointer, "" for the whole file), what.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;

    /// "levels/level03.json: /route/2/at: lies outside the level's bounds"; without a pointer, the file and
    /// what is wrong with it as a whole.
    std::string line() const;
};

/// Thrown when content the game needs is broken; carries every problem found.
class ContentRejected : public std::runtime_error {
public:
    explicit ContentRejected(std::vector<ContentError> problems);
    const std::vector<ContentError>& problems() const { return problems_; }

private:
    std::vector<ContentError> problems_;
};
