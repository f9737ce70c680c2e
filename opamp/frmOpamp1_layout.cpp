// frmOpamp1: geometry in twips, colours as &H00BBGGRR.
#include "frmOpamp1.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
// 400 x 209 pixels; wider than the client area, so its right edge is cut off.
constexpr PictureSpec kDiagram{.resource = ":/diagram_noninverting.svg"};

// The buttons and labels take the screen font. The two input boxes differ in height, and each
// overlaps the right end of its label.
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "cmdMainMenu",  .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 240,  .top = 5280, .width = 1215, .height = 495, .tabIndex = 0,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "cmdOpAmpMenu", .kind = Kind::CommandButton, .caption = "&Op Amp Menu",
     .left = 2400, .top = 5280, .width = 1215, .height = 495, .tabIndex = 1,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",      .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4440, .top = 5280, .width = 1215, .height = 495, .tabIndex = 2,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "Label1",       .kind = Kind::Label,         .caption = "Enter Value of R1",
     .left = 120,  .top = 3360, .width = 1695, .height = 375, .tabIndex = 3,
     .foreColor = kLightRed},
    {.name = "Label2",       .kind = Kind::Label,         .caption = "Enter Value of R2",
     .left = 120,  .top = 3960, .width = 1695, .height = 375, .tabIndex = 4,
     .foreColor = kLightRed},
    {.name = "txtResistor1", .kind = Kind::TextBox,
     .left = 1680, .top = 3360, .width = 1335, .height = 300, .tabIndex = 5,
     .font = &kBoxFont, .labelledBy = "Label1"},
    {.name = "cmdGain",      .kind = Kind::CommandButton, .caption = "&Calculate Gain",
     .left = 3360, .top = 3360, .width = 1215, .height = 735, .tabIndex = 6,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "txtGain",      .kind = Kind::TextBox,
     .left = 4680, .top = 3480, .width = 1095, .height = 375, .tabIndex = 7,
     .font = &kBoxFont, .labelledBy = "cmdGain", .announced = true},
    {.name = "txtResistor2", .kind = Kind::TextBox,
     .left = 1680, .top = 3960, .width = 1335, .height = 315, .tabIndex = 8,
     .font = &kBoxFont, .labelledBy = "Label2"},
    {.name = "Line1",        .kind = Kind::Line,
     .x1 = 0, .y1 = 3120, .x2 = 5880, .y2 = 3120},
    {.name = "Line2",        .kind = Kind::Line,
     .x1 = 0, .y1 = 4560, .x2 = 5880, .y2 = 4560},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmOpamp1::layout{
    .name = "frmOpamp1", .caption = "OpAmp Design Program",
    .clientWidth = 5925, .clientHeight = 5865, .backColor = kTeal, .picture = &kDiagram,
    .font = &kFont, .controls = kControls};
// clang-format on
