// frmOhms: geometry in twips, colours as &H00BBGGRR.
#include "frmOhms.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
constexpr FontSpec kHeadingFont{.size = 13.5, .italic = true};
constexpr FontSpec kFormulaFont{.size = 13.5};

constexpr ColorRef kPink{0x00C0C0FF}; // light pink
constexpr ColorRef kDarkGrey{0x00404040};

// The options and the input boxes sit in Frame1: their positions count from its corner. The
// formula box centres its text; every other box keeps the left alignment. A screen reader calls
// each input box by the option on its row, the Answer box by its caption, and the formula box,
// which no caption names, "Formula"; it hears the formula and the Answer as a pick or Calculate
// writes them.
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "Label1",        .kind = Kind::Label,         .caption = "Voltage = Current * Resistance",
     .left = 480,  .top = 240,  .width = 5175, .height = 375, .tabIndex = 0,
     .foreColor = kRed, .font = &kHeadingFont, .alignment = Alignment::Center},
    {.name = "Label2",        .kind = Kind::Label,         .caption = "Power = Voltage * Current",
     .left = 840,  .top = 840,  .width = 4455, .height = 495, .tabIndex = 1,
     .foreColor = kRed, .font = &kHeadingFont, .alignment = Alignment::Center},
    {.name = "txtFormula",    .kind = Kind::TextBox,
     .left = 2160, .top = 1440, .width = 1815, .height = 480, .tabIndex = 2,
     .backColor = kPink, .font = &kFormulaFont, .alignment = Alignment::Center,
     .accessibleName = "Formula", .announced = true},
    {.name = "Frame1",        .kind = Kind::Frame,         .caption = "Calculate What?",
     .left = 240,  .top = 2160, .width = 3855, .height = 2535, .tabIndex = 3,
     .foreColor = kBlue, .backColor = kDarkGrey, .font = &kBoxFont},
    {.name = "txtAnswer",     .kind = Kind::TextBox,
     .left = 4200, .top = 2520, .width = 1695, .height = 375, .tabIndex = 4,
     .font = &kBoxFont, .labelledBy = "Label3", .announced = true},
    {.name = "Label3",        .kind = Kind::Label,         .caption = "Answer",
     .left = 4440, .top = 2160, .width = 1335, .height = 375, .tabIndex = 5,
     .foreColor = kLightYellow, .font = &kBoxFont, .alignment = Alignment::Center},
    {.name = "cmdCalculate",  .kind = Kind::CommandButton, .caption = "&Calculate",
     .left = 4320, .top = 3360, .width = 1455, .height = 495, .tabIndex = 6,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdMainMenu",   .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 240,  .top = 5160, .width = 1335, .height = 495, .tabIndex = 7,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",       .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4560, .top = 5160, .width = 1335, .height = 495, .tabIndex = 8,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "optVoltage",    .kind = Kind::OptionButton,  .container = "Frame1", .caption = "Voltage",
     .left = 240,  .top = 480,  .width = 1335, .height = 255, .tabIndex = 9,
     .backColor = kButtonFace, .font = &kFont},
    {.name = "optCurrent",    .kind = Kind::OptionButton,  .container = "Frame1", .caption = "Current",
     .left = 240,  .top = 960,  .width = 1335, .height = 255, .tabIndex = 10,
     .backColor = kButtonFace, .font = &kFont},
    {.name = "optResistance", .kind = Kind::OptionButton,  .container = "Frame1", .caption = "Resistance",
     .left = 240,  .top = 1440, .width = 1335, .height = 255, .tabIndex = 11,
     .backColor = kButtonFace, .font = &kFont},
    {.name = "optPower",      .kind = Kind::OptionButton,  .container = "Frame1", .caption = "Power",
     .left = 240,  .top = 1920, .width = 1335, .height = 255, .tabIndex = 12,
     .backColor = kButtonFace, .font = &kFont},
    {.name = "txtVoltage",    .kind = Kind::TextBox,       .container = "Frame1",
     .left = 2040, .top = 480,  .width = 1455, .height = 285, .tabIndex = 13, .font = &kFont,
     .labelledBy = "optVoltage"},
    {.name = "txtCurrent",    .kind = Kind::TextBox,       .container = "Frame1",
     .left = 2040, .top = 930,  .width = 1455, .height = 285, .tabIndex = 14, .font = &kFont,
     .labelledBy = "optCurrent"},
    {.name = "txtResistance", .kind = Kind::TextBox,       .container = "Frame1",
     .left = 2040, .top = 1440, .width = 1455, .height = 285, .tabIndex = 15, .font = &kFont,
     .labelledBy = "optResistance"},
    {.name = "txtPower",      .kind = Kind::TextBox,       .container = "Frame1",
     .left = 2040, .top = 1920, .width = 1455, .height = 285, .tabIndex = 16, .font = &kFont,
     .labelledBy = "optPower"},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmOhms::layout{
    .name = "frmOhms", .caption = "Ohms Law Program",
    .clientWidth = 6105, .clientHeight = 5820, .picture = &kLargeTile, .controls = kControls};
// clang-format on
