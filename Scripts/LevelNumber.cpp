/*
 * Pads only 0 to 9: 7 gives 07, while 12 and -3 stay as they are.
 */
#include "Scripts/LevelNumber.h"

std::string LevelNumber::twoDigits(int number) {
    return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}
