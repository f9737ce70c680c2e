// frmMainMenu: geometry in twips, colours as &H00BBGGRR.
#include "frmMainMenu.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
constexpr FontSpec kTitleFont{.size = 24, .italic = true, .underline = true};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "Label1",          .kind = Kind::Label,         .caption = "Main Menu",
     .left = 120,  .top = 120,  .width = 5175, .height = 855, .tabIndex = 0,
     .foreColor = kRed, .font = &kTitleFont, .alignment = Alignment::Center},
    {.name = "cmdResistorMenu", .kind = Kind::CommandButton, .caption = "&Resistor Program",
     .left = 1440, .top = 1080, .width = 2295, .height = 615, .tabIndex = 1,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdTimerMenu",    .kind = Kind::CommandButton, .caption = "&555 Programs",
     .left = 1440, .top = 1920, .width = 2295, .height = 615, .tabIndex = 2,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdOpampMenu",    .kind = Kind::CommandButton, .caption = "&Opamp Program",
     .left = 1440, .top = 2760, .width = 2295, .height = 615, .tabIndex = 3,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdOhmsLaw",      .kind = Kind::CommandButton, .caption = "Ohms &Law Program",
     .left = 1440, .top = 3600, .width = 2295, .height = 615, .tabIndex = 4,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdInterface",    .kind = Kind::CommandButton, .caption = "&Computer Interface Program",
     .left = 1440, .top = 4440, .width = 2295, .height = 615, .tabIndex = 5,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",         .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4080, .top = 5160, .width = 1215, .height = 735, .tabIndex = 6,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmMainMenu::layout{
    .name = "frmMainMenu", .caption = "Ohmworks Programs",
    .clientWidth = 5370, .clientHeight = 6000, .picture = &kTile, .controls = kControls};
// clang-format on
