// frmResistorColor: geometry in twips, colours as &H00BBGGRR.
#include "frmResistorColor.h"

#include "color_tables.h"
#include "look.h"
#include "resistor_look.h"

using namespace shell;
using namespace shell::look;
using namespace resistor_look;

namespace {

constexpr FontSpec kBandsFont{.size = 18, .italic = true};
constexpr FontSpec kMessageFont{.size = 13.5, .italic = true};

constexpr auto kBandNames = namesOf(BandColorTable);
constexpr auto kToleranceNames = namesOf(ToleranceBandTable);

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "cboColor1",       .kind = Kind::ComboBox,
     .left = 360,  .top = 480,  .width = 1695, .height = 315, .tabIndex = 0,
     .foreColor = kBlue, .font = &kFont, .list = kBandNames, .labelledBy = "Label1"},
    {.name = "Label1",          .kind = Kind::Label,         .caption = "Color of 1st  Band",
     .left = 480,  .top = 120,  .width = 1575, .height = 255, .tabIndex = 1,
     .foreColor = kRed, .font = &kFont, .alignment = Alignment::Center},
    {.name = "cboColor2",       .kind = Kind::ComboBox,
     .left = 2280, .top = 480,  .width = 1695, .height = 315, .tabIndex = 2,
     .foreColor = kBlue, .font = &kFont, .list = kBandNames, .labelledBy = "Label2"},
    {.name = "Label2",          .kind = Kind::Label,         .caption = "Color of 2nd Band",
     .left = 2400, .top = 120,  .width = 1575, .height = 255, .tabIndex = 3,
     .foreColor = kRed, .font = &kFont, .alignment = Alignment::Center},
    {.name = "cboColor3",       .kind = Kind::ComboBox,
     .left = 4200, .top = 480,  .width = 1695, .height = 315, .tabIndex = 4,
     .foreColor = kBlue, .font = &kFont, .list = kBandNames, .labelledBy = "Label3"},
    {.name = "Label3",          .kind = Kind::Label,         .caption = "Color of 3rd Band",
     .left = 4320, .top = 120,  .width = 1575, .height = 255, .tabIndex = 5,
     .foreColor = kRed, .font = &kFont, .alignment = Alignment::Center},
    {.name = "cboColor4",       .kind = Kind::ComboBox,
     .left = 6120, .top = 480,  .width = 1695, .height = 315, .tabIndex = 6,
     .foreColor = kBlue, .font = &kFont, .list = kToleranceNames, .labelledBy = "Label4"},
    {.name = "Label4",          .kind = Kind::Label,         .caption = "Color of 4th Band",
     .left = 6240, .top = 120,  .width = 1575, .height = 255, .tabIndex = 7,
     .foreColor = kRed, .font = &kFont, .alignment = Alignment::Center},
    {.name = "Label5",          .kind = Kind::Label,         .caption = "Resistor Bands",
     .left = 2040, .top = 1200, .width = 4095, .height = 375, .tabIndex = 8,
     .foreColor = kRed, .font = &kBandsFont, .alignment = Alignment::Center},
    {.name = "txtMessage",      .kind = Kind::TextBox,
     .left = 1680, .top = 1680, .width = 4815, .height = 495, .tabIndex = 9,
     .foreColor = kBlue, .font = &kMessageFont, .labelledBy = "Label5"},
    {.name = "cmdCalculate",    .kind = Kind::CommandButton, .caption = "&Calculate",
     .left = 1080, .top = 3840, .width = 1455, .height = 495, .tabIndex = 10,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdMainMenu",     .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 360,  .top = 5280, .width = 1455, .height = 495, .tabIndex = 11,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdResistorMenu", .kind = Kind::CommandButton, .caption = "&Resistor Menu",
     .left = 3480, .top = 5280, .width = 1455, .height = 495, .tabIndex = 12,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",         .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 6240, .top = 5280, .width = 1455, .height = 495, .tabIndex = 13,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "txtResistor",     .kind = Kind::TextBox,
     .left = 3000, .top = 3960, .width = 3015, .height = 375, .tabIndex = 14,
     .foreColor = kBlue, .font = &kValueFont, .labelledBy = "Label6", .announced = true},
    {.name = "txtTolerance",    .kind = Kind::TextBox,
     .left = 6600, .top = 3960, .width = 1215, .height = 375, .tabIndex = 15,
     .foreColor = kBlue, .font = &kValueFont, .labelledBy = "Label7", .announced = true},
    {.name = "Label6",          .kind = Kind::Label,         .caption = "Resistor Value",
     .left = 3240, .top = 3480, .width = 2535, .height = 255, .tabIndex = 16,
     .foreColor = kRed, .font = &kHeadingFont, .alignment = Alignment::Center},
    {.name = "Label7",          .kind = Kind::Label,         .caption = "Tolerance",
     .left = 6480, .top = 3480, .width = 1455, .height = 255, .tabIndex = 17,
     .foreColor = kRed, .font = &kHeadingFont, .alignment = Alignment::Center},
    {.name = "Shape1",          .kind = Kind::Shape,
     .left = 2880, .top = 2760, .width = 615,  .height = 135,
     .backColor = kLead, .backStyle = BackStyle::Opaque},
    {.name = "imgResistor1",    .kind = Kind::Shape,
     .left = 3480, .top = 2640, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque},
    {.name = "imgResistor2",    .kind = Kind::Shape,
     .left = 3840, .top = 2640, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque},
    {.name = "imgResistor3",    .kind = Kind::Shape,
     .left = 4200, .top = 2640, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque},
    {.name = "imgResistor4",    .kind = Kind::Shape,
     .left = 4560, .top = 2640, .width = 375,  .height = 375,
     .backColor = syscolor::WindowBackground, .backStyle = BackStyle::Opaque},
    {.name = "Shape2",          .kind = Kind::Shape,
     .left = 4920, .top = 2760, .width = 615,  .height = 135,
     .backColor = kLead, .backStyle = BackStyle::Opaque},
    {.name = "Image1",          .kind = Kind::Image,
     .left = 2520, .top = 3480, .width = 255,  .height = 135},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmResistorColor::layout{
    .name = "frmResistorColor", .caption = "Resistor Value Program",
    .clientWidth = 8070, .clientHeight = 6030, .picture = &kLargeTile, .controls = kControls};
// clang-format on
