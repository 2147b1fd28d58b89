// formation_positions FILE BALL_X BALL_Y
// Prints the eleven home positions and role names a formation file gives for a ball point,
// to check a file by hand while editing it.
#include <rcsc/formation/formation_reader.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

/// Parses a whole argument as a finite number.
bool parseNumber(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: formation_positions FILE BALL_X BALL_Y" << std::endl;
        return 1;
    }
    double ball_x = 0.0;
    double ball_y = 0.0;
    if (!parseNumber(argv[2], ball_x) || !parseNumber(argv[3], ball_y)) {
        std::cerr << "formation_positions: bad ball coordinates '" << argv[2] << "' '" << argv[3] << "'"
                  << std::endl;
        return 1;
    }
    const boost::shared_ptr<rcsc::Formation> formation = rcsc::read_formation_file(argv[1]);
    if (!formation) {
        std::cerr << "formation_positions: cannot use " << argv[1] << std::endl;
        return 1;
    }
    std::vector<rcsc::Vector2D> positions;
    formation->getPositions(rcsc::Vector2D(ball_x, ball_y), positions);
    std::printf("# %s, ball (%.2f, %.2f)\n", formation->methodName().c_str(), ball_x, ball_y);
    for (int unum = 1; unum <= rcsc::Formation::PLAYER_COUNT; ++unum) {
        const rcsc::Vector2D& p = positions[unum - 1];
        std::printf("%2d %8.2f %8.2f  %s\n", unum, p.x, p.y, formation->getRoleName(unum).c_str());
    }
    return 0;
}
