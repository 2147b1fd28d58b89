// Small builders of formation file texts shared by the formation tests.
#ifndef TESTS_FORMATION_FORMATION_TEXT_H
#define TESTS_FORMATION_FORMATION_TEXT_H

#include <rcsc/formation/formation.h>

#include <sstream>
#include <string>

namespace formation_test {

/// A role table with no mirror: every player a centre player.
inline std::string plainRoles()
{
    std::string s = "Roles\n";
    const char* names[] = {"Goalie",        "CenterBack",    "CenterBack",  "SideBack",
                           "SideBack",      "DefensiveHalf", "OffensiveHalf", "OffensiveHalf",
                           "SideForward",   "SideForward",   "CenterForward"};
    for (int i = 0; i < 11; ++i) {
        s += std::to_string(i + 1) + " " + names[i] + " C\n";
    }
    return s + "End\n";
}

/// The team's role table: even numbers of each pair mirror the odd-line side player.
inline std::string mirroredRoles()
{
    return "Roles\n"
           "1 Goalie C\n2 CenterBack S\n3 CenterBack M2\n4 SideBack S\n5 SideBack M4\n"
           "6 DefensiveHalf C\n7 OffensiveHalf S\n8 OffensiveHalf M7\n9 SideForward S\n"
           "10 SideForward M9\n11 CenterForward C\nEnd\n";
}

/// Reads `text` into `f`; the result of read().
inline bool readText(rcsc::Formation& f, const std::string& text)
{
    std::istringstream is(text);
    return f.read(is, "test");
}

}  // namespace formation_test

#endif
