// frmOpampMenu: geometry in twips, colours as &H00BBGGRR.
#include "frmOpampMenu.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "cmdOpamp",    .kind = Kind::CommandButton, .caption = "&Inverting Opamp Design",
     .left = 240,  .top = 600,  .width = 1695, .height = 1215, .tabIndex = 0,
     .backColor = kButtonFace,  .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdOpamp1",   .kind = Kind::CommandButton, .caption = "&Non-Inverting Opamp Design",
     .left = 2640, .top = 600,  .width = 1695, .height = 1215, .tabIndex = 1,
     .backColor = kButtonFace,  .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdMainMenu", .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 360,  .top = 2640, .width = 1215, .height = 375,  .tabIndex = 2,
     .backColor = kLightYellow, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",     .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 3000, .top = 2640, .width = 1215, .height = 375,  .tabIndex = 3,
     .backColor = kLightYellow, .font = &kFont, .style = ButtonStyle::Graphical},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmOpampMenu::layout{
    .name = "frmOpampMenu", .caption = "OpAmp Menu",
    .clientWidth = 4680, .clientHeight = 3195, .picture = &kTile, .controls = kControls};
// clang-format on
