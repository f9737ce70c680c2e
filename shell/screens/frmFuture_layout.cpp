// frmFuture: geometry in twips, colours as &H00BBGGRR.
#include "frmFuture.h"

#include "look.h"

using namespace shell;
using namespace shell::look;

namespace {
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "cmMainMenu", .kind = Kind::CommandButton, .caption = "&Main Menu",
     .left = 240,  .top = 2400, .width = 1335, .height = 615,  .tabIndex = 0,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "cmdQuit",    .kind = Kind::CommandButton, .caption = "&Quit",
     .left = 3120, .top = 2400, .width = 1335, .height = 615,  .tabIndex = 1,
     .backColor = kButtonFace, .font = &kFont, .style = ButtonStyle::Graphical},
    {.name = "Label1",     .kind = Kind::Label,
     .caption = "The Computer Interface Program is not complete. Please check back to Ohmworks "
                "web site for furthur updates. www.ohmworks.example",
     .left = 240,  .top = 360,  .width = 4215, .height = 1695, .tabIndex = 2,
     .foreColor = kRed, .font = &kFont, .alignment = Alignment::Center},
};
static_assert(wellFormed(kControls));
} // namespace

const ScreenLayout frmFuture::layout{
    .name = "frmFuture", .caption = "Computer Interface Program",
    .clientWidth = 4680, .clientHeight = 3195, .picture = &kTile, .controls = kControls};
// clang-format on
