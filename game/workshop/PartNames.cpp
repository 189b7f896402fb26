/*
 * Reads a part's number strictly: with count 10, "轮10" gives 10, while "轮11" and "轮01" give 0.
 */
#include "game/workshop/PartNames.h"

namespace dw {

int PartNames::Number(std::string_view name, std::string_view prefix, int count) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    std::string_view digits = name.substr(prefix.size());
    // At least one digit is certain here.
    if (digits.size() > 2 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= count ? n : 0;
}

}  // namespace dw
