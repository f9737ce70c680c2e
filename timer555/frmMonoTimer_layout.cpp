// frmMonoTimer: geometry in twips, colours as &H00BBGGRR.
#include "frmMonoTimer.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
constexpr ColorRef kYellow{0x0000FFFF}; // the hint
constexpr FontSpec kResultFont{.size = 12};
constexpr PictureSpec kDiagram{.resource = ":/diagram_monostable.svg"};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "label1",       .kind = Kind::Label,         .caption = "Enter R1 Value in Ohms",
     .left = 120,  .top = 4560, .width = 2055, .height = 375, .tabIndex = 0,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "txtR1",        .kind = Kind::TextBox,
     .left = 2280, .top = 4560, .width = 1335, .height = 285, .tabIndex = 1,
     .font = &kFont, .toolTipText = "Enter R1 value in ohms.", .labelledBy = "label1"},
    {.name = "Label2",       .kind = Kind::Label,         .caption = "Enter C1 Value in uf.",
     .left = 240,  .top = 4920, .width = 1815, .height = 255, .tabIndex = 2,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "txtC1",        .kind = Kind::TextBox,
     .left = 2280, .top = 4920, .width = 1335, .height = 285, .tabIndex = 3,
     .font = &kFont, .toolTipText = "Enter C1 value in microfarads.", .labelledBy = "Label2"},
    {.name = "Label3",       .kind = Kind::Label,
     .caption = "Change the Resistor and the Capacitor Values to Obtain Different Pulse Values.",
     .left = 3720, .top = 4560, .width = 2175, .height = 855, .tabIndex = 4,
     .foreColor = kYellow, .font = &kFont, .alignment = Alignment::Center},
    {.name = "cmdCalculate", .kind = Kind::CommandButton,
     .caption = "&Calculate T1 Value in Seconds.",
     .left = 1920, .top = 6000, .width = 1935, .height = 615, .tabIndex = 5,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "txtCalculate", .kind = Kind::TextBox,
     .left = 1920, .top = 5520, .width = 1935, .height = 375, .tabIndex = 6,
     .font = &kResultFont, .toolTipText = "T1 value in seconds.", .announced = true},
    {.name = "cmdMainMenu",  .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 120,  .top = 6720, .width = 1095, .height = 495, .tabIndex = 7,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdTimerMenu", .kind = Kind::CommandButton, .caption = "&Timer Menu",
     .left = 2280, .top = 6720, .width = 1215, .height = 495, .tabIndex = 8,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",      .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4920, .top = 6720, .width = 975,  .height = 495, .tabIndex = 9,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    // Between the input band and the result band.
    {.name = "Line1",        .kind = Kind::Line,
     .x1 = 120, .y1 = 5400, .x2 = 5880, .y2 = 5400},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmMonoTimer::layout{
    .name = "frmMonoTimer", .caption = "555 Monostable Timer Program",
    .clientWidth = 5985, .clientHeight = 7290, .backColor = kTeal, .picture = &kDiagram,
    .controls = kControls};
// clang-format on
