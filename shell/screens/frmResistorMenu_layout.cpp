// frmResistorMenu: geometry in twips, colours as &H00BBGGRR.
#include "frmResistorMenu.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "cmdResistorValueForm",     .kind = Kind::CommandButton,
     .caption = "Find the Resistor Value from the Color Code.",
     .left = 240,  .top = 480,  .width = 1695, .height = 1335, .tabIndex = 0,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdResistorColorCodeForm", .kind = Kind::CommandButton,
     .caption = "Find Resistor Color Code from Value.",
     .left = 2760, .top = 480,  .width = 1695, .height = 1335, .tabIndex = 1,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdMainMenu",              .kind = Kind::CommandButton, .caption = "&MainMenu",
     .left = 360,  .top = 2520, .width = 1335, .height = 495,  .tabIndex = 2,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",                  .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 3000, .top = 2520, .width = 1335, .height = 495,  .tabIndex = 3,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmResistorMenu::layout{
    .name = "frmResistorMenu", .caption = "Resistor Program ",
    .clientWidth = 4680, .clientHeight = 3195, .picture = &kTile, .controls = kControls};
// clang-format on
