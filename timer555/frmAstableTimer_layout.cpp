// frmAstableTimer: geometry in twips, colours as &H00BBGGRR.
#include "frmAstableTimer.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
constexpr ColorRef kLightGreen{0x0080FF80}; // the result captions
constexpr PictureSpec kDiagram{.resource = ":/diagram_astable.svg"};

// The tab order runs through the inputs, Calculate, T1, T2 and the leave buttons; the frequency
// box comes only after them.
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "Label1",       .kind = Kind::Label,         .caption = "Enter C1 Value in uf.",
     .left = 120,  .top = 4560, .width = 1935, .height = 255, .tabIndex = 0,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "txtC1",        .kind = Kind::TextBox,
     .left = 2280, .top = 4560, .width = 1455, .height = 285, .tabIndex = 1,
     .font = &kFont, .toolTipText = "Enter C1 value in microfarads.", .labelledBy = "Label1"},
    {.name = "Label2",       .kind = Kind::Label,         .caption = "Enter R1 Value in Ohms",
     .left = 120,  .top = 4920, .width = 2055, .height = 255, .tabIndex = 2,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "txtR1",        .kind = Kind::TextBox,
     .left = 2280, .top = 4920, .width = 1455, .height = 285, .tabIndex = 3,
     .font = &kFont, .toolTipText = "Enter the R1 value in ohms.", .labelledBy = "Label2"},
    {.name = "Label3",       .kind = Kind::Label,         .caption = "Enter R2 Value in Ohms",
     .left = 120,  .top = 5280, .width = 2055, .height = 255, .tabIndex = 4,
     .foreColor = kLightRed, .font = &kFont},
    {.name = "txtR2",        .kind = Kind::TextBox,
     .left = 2280, .top = 5280, .width = 1455, .height = 285, .tabIndex = 5,
     .font = &kFont, .toolTipText = "Enter the R2 value in ohms.", .labelledBy = "Label3"},
    {.name = "Label4",       .kind = Kind::Label,
     .caption = "Change R1, R2 and C1 values for Different T1 and T2  Pulse Values",
     .left = 3960, .top = 4680, .width = 2415, .height = 855, .tabIndex = 6,
     .foreColor = kLightYellow, .font = &kFont, .alignment = Alignment::Center},
    {.name = "cmdCalculate", .kind = Kind::CommandButton,
     .caption = "&Calculate  T1, T2 and Frequency Values",
     .left = 240,  .top = 5880, .width = 1935, .height = 855, .tabIndex = 7,
     .backColor = kButtonFace, .font = &kFont,
     .toolTipText = "Press to calculate T1, T2 and Frequency.", .style = ButtonStyle::Graphical},
    {.name = "txtT1",        .kind = Kind::TextBox,
     .left = 2280, .top = 5760, .width = 1455, .height = 285, .tabIndex = 8,
     .font = &kFont, .toolTipText = "T1 value in seconds.", .labelledBy = "Label5",
     .announced = true},
    {.name = "txtT2",        .kind = Kind::TextBox,
     .left = 2280, .top = 6120, .width = 1455, .height = 285, .tabIndex = 9,
     .font = &kFont, .toolTipText = "T2 value in seconds.", .labelledBy = "Label6",
     .announced = true},
    {.name = "cmdMainMenu",  .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 240,  .top = 6960, .width = 1215, .height = 495, .tabIndex = 10,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdTimerMenu", .kind = Kind::CommandButton, .caption = "&Timer Menu",
     .left = 2640, .top = 6960, .width = 1215, .height = 495, .tabIndex = 11,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",      .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4920, .top = 6960, .width = 1215, .height = 495, .tabIndex = 12,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "txtFrequency", .kind = Kind::TextBox,
     .left = 2280, .top = 6480, .width = 1455, .height = 285, .tabIndex = 13,
     .font = &kFont, .toolTipText = "Frequency value in Hz.", .labelledBy = "Label7",
     .announced = true},
    {.name = "Label5",       .kind = Kind::Label,         .caption = "T1 in Seconds",
     .left = 3840, .top = 5760, .width = 1335, .height = 255, .tabIndex = 14,
     .foreColor = kLightGreen, .font = &kFont},
    {.name = "Label6",       .kind = Kind::Label,         .caption = "T2 in Seconds",
     .left = 3840, .top = 6120, .width = 1455, .height = 255, .tabIndex = 15,
     .foreColor = kLightGreen, .font = &kFont},
    {.name = "Label7",       .kind = Kind::Label,         .caption = "Frequency Hz.",
     .left = 3840, .top = 6480, .width = 1455, .height = 255, .tabIndex = 16,
     .foreColor = kLightGreen, .font = &kFont},
    // The input, result and button bands.
    {.name = "Line1",        .kind = Kind::Line,
     .x1 = 0, .y1 = 5640, .x2 = 6360, .y2 = 5640, .borderColor = kBlue},
    {.name = "Line2",        .kind = Kind::Line,
     .x1 = 0, .y1 = 6840, .x2 = 6360, .y2 = 6840, .borderColor = kBlue},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmAstableTimer::layout{
    .name = "frmAstableTimer", .caption = "555 Astable Timer Program",
    .clientWidth = 6390, .clientHeight = 7500, .backColor = kTeal, .picture = &kDiagram,
    .controls = kControls};
// clang-format on
