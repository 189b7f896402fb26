/*
 * Puts one table of names through the five PartNames checks, so a name taken by a wrong kind fails
 * just as one refused by its own kind does.
 */
#include <gtest/gtest.h>

#include "game/workshop/PartNames.h"

using dw::PartNames;

TEST(PartNames, AcceptsExactlyTheNamesOfEachKind) {
    struct Case {
        const char* name;
        bool body, wheel, bigArm, smallArm, tool;
    };
    // The upper limit depends on the kind: 车9 is a body but 车10 is not, 轮10 is a wheel but 轮11 is
    // not, 工具5 is a tool but 工具6 is not. A valid row has exactly one true flag, the other rows
    // have none.
    const Case cases[] = {
        {"车1", true, false, false, false, false},      {"车9", true, false, false, false, false},
        {"轮1", false, true, false, false, false},      {"轮10", false, true, false, false, false},
        {"吊臂大10", false, false, true, false, false}, {"吊臂小5", false, false, false, true, false},
        {"工具1", false, false, false, false, true},    {"工具5", false, false, false, false, true},
        // Out of range, padded, spaced, prefixed or bare names are no parts.
        {"车0", false, false, false, false, false},     {"车10", false, false, false, false, false},
        {"车01", false, false, false, false, false},    {"车 1", false, false, false, false, false},
        {"车1 ", false, false, false, false, false},    {"轮11", false, false, false, false, false},
        {"工具6", false, false, false, false, false},   {"吊臂1", false, false, false, false, false},
        {"车", false, false, false, false, false},       {"", false, false, false, false, false},
        {"x车1", false, false, false, false, false},    {"吊臂大-1", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartNames::IsBody(c.name), c.body);
        EXPECT_EQ(PartNames::IsWheel(c.name), c.wheel);
        EXPECT_EQ(PartNames::IsBigArm(c.name), c.bigArm);
        EXPECT_EQ(PartNames::IsSmallArm(c.name), c.smallArm);
        EXPECT_EQ(PartNames::IsTool(c.name), c.tool);
    }
    // BodyNumber is tried with a valid body name; what it gives for other names is not pinned
    // here.
    EXPECT_EQ(PartNames::BodyNumber("车7"), 7);
}
