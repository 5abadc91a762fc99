/*
 * Converts between text and floating point with one of two pairs of bodies, chosen at compile time
 * by the library's feature macro. With the macro, both functions forward to the standard calls.
 * Without it, reading screens the text and hands it to strtod, and writing tries snprintf with
 * more and more digits. Either way the outcome is a position plus an error code, and value is left
 * unchanged on an error.
 */
#include "platform/core/FloatChars.h"

#include <version>

#ifndef __cpp_lib_to_chars
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace engine {

#ifdef __cpp_lib_to_chars

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result floatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    // strtod needs a terminating zero, which the range up to last need not have.
    const std::string text(first, last);
    // What strtod takes beyond from_chars: leading blanks, a plus sign, hexadecimal.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool refused = text.size() == sign || std::isspace(static_cast<unsigned char>(text[sign])) ||
                         text[sign] == '+' || text[sign] == '-' ||
                         text.find_first_of("xX") != std::string::npos;
    if (refused) return {first, std::errc::invalid_argument};
    // strtod sets errno on a range error but never clears it, so an old ERANGE would look like a
    // new one.
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // Carries the offset in the copy back to the caller's text: "2.5;7" stops after 3 characters,
    // so stop points at the semicolon.
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

std::to_chars_result floatToChars(char* first, char* last, float value) {
    // The fewest significant digits that read back as the same float.
    char buffer[32];
    // 0.1f is done at one digit, while 16777216 needs eight, since seven read back as 16777220.
    // Nine digits are enough for any float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || digits == 9) break;
    }
    const std::size_t length = std::strlen(buffer);
    // No terminating zero is written, so a text that fills the range exactly still fits.
    if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, length);
    return {first + length, std::errc()};
}

#endif

}  // namespace engine
