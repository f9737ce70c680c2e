// Where a window goes on the desktop: in the middle of its area, its title bar never off the
// desktop.
#include "window_frame.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlacementCase
{
    const char *what;
    QRect area;
    QSize whole; // the window with its frame
    QRect desktop;
    QPoint topLeft;
};

void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.what;
}

class Placement : public testing::TestWithParam<PlacementCase>
{ };

TEST_P(Placement, CentresAndKeepsTheTitleBarOnTheDesktop)
{
    const PlacementCase &c = GetParam();
    const QPoint at = shell::centredOn(c.area, c.whole, c.desktop);
    EXPECT_EQ(at, c.topLeft) << "at " << at.x() << ", " << at.y();
}

const QRect kLarge(0, 0, 1280, 1024);
const QRect kSmall(0, 0, 640, 480);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Desktops, Placement, testing::Values(
    PlacementCase{"in the middle of a large desktop", kLarge, {358, 430}, kLarge, {461, 297}},
    PlacementCase{"halves rounded down", kLarge, {359, 431}, kLarge, {460, 296}},
    PlacementCase{"taller than a 640 x 480 desktop: the top stays on it",
                  kSmall, {506, 495}, kSmall, {67, 0}},
    PlacementCase{"wider and taller: the top-left corner stays on it",
                  kSmall, {700, 520}, kSmall, {0, 0}},
    PlacementCase{"below a top panel", {0, 27, 640, 453}, {400, 495}, {0, 27, 640, 453}, {120, 27}},
    PlacementCase{"on a second monitor to the right", {1280, 0, 800, 600}, {900, 650},
                  {1280, 0, 800, 600}, {1280, 0}},
    PlacementCase{"a message box over its screen, in the middle of it",
                  {100, 100, 400, 300}, {200, 120}, kLarge, {200, 190}},
    PlacementCase{"a message box wider than its screen at the desktop's edge",
                  {0, 0, 200, 150}, {300, 120}, kLarge, {0, 15}}));
// clang-format on

} // namespace
