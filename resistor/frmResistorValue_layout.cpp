// frmResistorValue: geometry in twips, colours as &H00BBGGRR. The buttons and options have no
// font of their own and take the screen font. The two tolerance options stand in a group that
// draws nothing (their positions count from its corner), which a screen reader names by the
// caption above them, as Ohm's law's frame names its options.
#include "frmResistorValue.h"

#include "look.h"
#include "resistor_look.h"

using namespace shell;
using namespace shell::look;
using namespace resistor_look;

namespace {
constexpr ColorRef kWhite{0x00FFFFFF};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "Label1",          .kind = Kind::Label,         .caption = "Enter the value of the resistor.",
     .left = 360,  .top = 240,  .width = 4695, .height = 375, .tabIndex = 0,
     .foreColor = kRed, .font = &kHeadingFont, .alignment = Alignment::Center},
    {.name = "txtResistor",     .kind = Kind::TextBox,
     .left = 1200, .top = 720,  .width = 2775, .height = 420, .tabIndex = 1,
     .backColor = kWhite, .font = &kValueFont,
     .toolTipText = "Enter value of resistor to find color bands.", .labelledBy = "Label1"},
    {.name = "cmdCalculate",    .kind = Kind::CommandButton, .caption = "&Calculate",
     .left = 2040, .top = 2880, .width = 1215, .height = 495, .tabIndex = 2,
     .backColor = kButtonFace, .toolTipText = "Click to see Color Code",
     .style = ButtonStyle::Graphical},
    {.name = "cmdMainMenu",     .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 240,  .top = 4920, .width = 1095, .height = 495, .tabIndex = 3,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "cmdResistorMenu", .kind = Kind::CommandButton, .caption = "&Resistor Menu",
     .left = 2160, .top = 4920, .width = 1455, .height = 495, .tabIndex = 4,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",         .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 4200, .top = 4920, .width = 975,  .height = 495, .tabIndex = 5,
     .backColor = kButtonFace, .style = ButtonStyle::Graphical},
    {.name = "Label2",          .kind = Kind::Label,         .caption = "Click on tolerance.",
     .left = 840,  .top = 1320, .width = 3615, .height = 375, .tabIndex = 6,
     .foreColor = kRed, .font = &kHeadingFont, .alignment = Alignment::Center},
    {.name = "grpTolerance",    .kind = Kind::Group,
     .left = 2160, .top = 1680, .width = 855,  .height = 615, .labelledBy = "Label2"},
    {.name = "optTolerance1",   .kind = Kind::OptionButton,  .container = "grpTolerance", .caption = "5%",
     .left = 0,    .top = 0,    .width = 855,  .height = 255, .tabIndex = 7,
     .backColor = kLightRed},
    {.name = "optTolerance2",   .kind = Kind::OptionButton,  .container = "grpTolerance", .caption = "10%",
     .left = 0,    .top = 360,  .width = 855,  .height = 255, .tabIndex = 8,
     .backColor = kLightRed},
    {.name = "Shape5",          .kind = Kind::Shape,
     .left = 1200, .top = 3840, .width = 735,  .height = 135,
     .backColor = kLead, .backStyle = BackStyle::Opaque},
    {.name = "shpBand1",        .kind = Kind::Shape,
     .left = 1920, .top = 3720, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque, .announced = true},
    {.name = "shpBand2",        .kind = Kind::Shape,
     .left = 2280, .top = 3720, .width = 375,  .height = 375,
     .backColor = kWhite, .backStyle = BackStyle::Opaque, .announced = true},
    {.name = "shpBand3",        .kind = Kind::Shape,
     .left = 2640, .top = 3720, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque, .announced = true},
    {.name = "shpBand4",        .kind = Kind::Shape,
     .left = 3000, .top = 3720, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque, .announced = true},
    {.name = "Shape6",          .kind = Kind::Shape,
     .left = 3360, .top = 3840, .width = 735,  .height = 135,
     .backColor = kLead, .backStyle = BackStyle::Opaque},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmResistorValue::layout{
    .name = "frmResistorValue", .caption = "Resistor Value Program",
    .clientWidth = 5385, .clientHeight = 5595, .picture = &kTile, .font = &kFont,
    .controls = kControls};
// clang-format on
