// frmOpamp: geometry in twips, colours as &H00BBGGRR.
#include "frmOpamp.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
// 400 x 203 pixels; wider than the client area, so its right edge is cut off.
constexpr PictureSpec kDiagram{.resource = ":/diagram_inverting.svg"};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "Label1",       .kind = Kind::Label,         .caption = "Enter different values for R1and R2 for different Gains.",
     .left = 240,  .top = 3120, .width = 5415, .height = 375, .tabIndex = 0,
     .foreColor = kLightRed, .font = &kFont, .alignment = Alignment::Center},
    {.name = "Label2",       .kind = Kind::Label,         .caption = "Enter R1",
     .left = 120,  .top = 3720, .width = 855,  .height = 255, .tabIndex = 1,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "Label3",       .kind = Kind::Label,         .caption = "Enter R2",
     .left = 120,  .top = 4320, .width = 855,  .height = 255, .tabIndex = 2,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "txtResistor1", .kind = Kind::TextBox,
     .left = 960,  .top = 3720, .width = 975,  .height = 285, .tabIndex = 3,
     .font = &kBoxFont, .labelledBy = "Label2"},
    {.name = "txtResistor2", .kind = Kind::TextBox,
     .left = 960,  .top = 4320, .width = 975,  .height = 285, .tabIndex = 4,
     .font = &kBoxFont, .labelledBy = "Label3"},
    {.name = "cmdMainMenu",  .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 240,  .top = 5640, .width = 1095, .height = 495, .tabIndex = 5,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdOpAmpMenu", .kind = Kind::CommandButton, .caption = "&Op Amp Menu",
     .left = 2520, .top = 5640, .width = 1095, .height = 495, .tabIndex = 6,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",      .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4680, .top = 5640, .width = 975,  .height = 495, .tabIndex = 7,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdR3",        .kind = Kind::CommandButton, .caption = "&Calculate R3",
     .left = 2640, .top = 3720, .width = 1455, .height = 375, .tabIndex = 8,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdGain",      .kind = Kind::CommandButton, .caption = "&Calculate Gain",
     .left = 2640, .top = 4320, .width = 1455, .height = 375, .tabIndex = 9,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "txtGain",      .kind = Kind::TextBox,
     .left = 4320, .top = 4320, .width = 1215, .height = 375, .tabIndex = 10,
     .font = &kBoxFont, .labelledBy = "cmdGain", .announced = true},
    {.name = "txtResistor3", .kind = Kind::TextBox,
     .left = 4320, .top = 3720, .width = 1215, .height = 375, .tabIndex = 11,
     .font = &kBoxFont, .labelledBy = "cmdR3", .announced = true},
    {.name = "Line1",        .kind = Kind::Line,
     .x1 = 0, .y1 = 5040, .x2 = 5880, .y2 = 5040},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmOpamp::layout{
    .name = "frmOpamp", .caption = "OpAmp Design Program",
    .clientWidth = 5850, .clientHeight = 6210, .backColor = kTeal, .picture = &kDiagram,
    .controls = kControls};
// clang-format on
