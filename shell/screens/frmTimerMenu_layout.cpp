// frmTimerMenu: geometry in twips, colours as &H00BBGGRR.
#include "frmTimerMenu.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "cmdMonoTimer",    .kind = Kind::CommandButton, .caption = "555 MonoStable Program",
     .left = 240,  .top = 720,  .width = 1575, .height = 1095, .tabIndex = 0,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdAstableTimer", .kind = Kind::CommandButton, .caption = "555 Astable Program",
     .left = 2880, .top = 720,  .width = 1575, .height = 1095, .tabIndex = 1,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdMainMenu",     .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 480,  .top = 2520, .width = 1095, .height = 495,  .tabIndex = 2,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",         .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 3120, .top = 2520, .width = 1095, .height = 495,  .tabIndex = 3,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmTimerMenu::layout{
    .name = "frmTimerMenu", .caption = "555 Timer Menu ",
    .clientWidth = 4680, .clientHeight = 3195, .picture = &kTile, .controls = kControls};
// clang-format on
