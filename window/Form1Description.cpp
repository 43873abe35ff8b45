// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1Description.h"

#include "platform/Product.h"
#include "WindowIconData.h"

namespace qorvel {

namespace {

using K = ControlKind;

// Describes the calculator's window as constant data: colours and fonts first, then the window
// itself and a table with one row for each control. Form1's constructor hands both to buildForm
// through the two functions at the end, and then finds the finished widgets by the names in the
// table. Rows share the colours by value and the fonts by pointer, so a change to one constant
// reaches every row that uses it. The colours are written with blue in the high byte and red in
// the low one, as 0x00BBGGRR.
constexpr Colour White = bgr(0x00FFFFFF);
// The ground of Frame1, the first operand: 0x80C0FF is red 255, green 192, blue 128.
constexpr Colour LightOrange = bgr(0x0080C0FF);
// The ground of Frame2, the second operand: red 255, green 128, blue 0, a stronger shade than
// Frame1's so that the two operands can be told apart.
constexpr Colour Orange = bgr(0x000080FF);
// Used both ways round: as the ground of Frame3 under its white caption, and as the ink of the
// product's component labels on white. A new value has to stay readable in both places.
constexpr Colour DarkRed = bgr(0x000000C0);
// The ink of Label1_0 to Label1_3, the component labels of the first operand.
constexpr Colour Green = bgr(0x0000C000);
// The ink of Label1_4 to Label1_7, the component labels of the second operand: blue 128 and
// nothing else.
constexpr Colour Navy = bgr(0x00800000);
// The ink of the web address alone. Read in the usual red-first order, 0x00FF0000 would be pure
// red; here the high byte is blue.
constexpr Colour Blue = bgr(0x00FF0000);
// Stands for "no colour of its own" in a row. The push buttons have it for both ground and text;
// the boxes of the first operand and of the product have it for the ground only and name MenuText
// for their text, while the second operand's boxes have it for both.
constexpr Colour None = DefaultColour;

// The fonts: the window's, and the three groups of controls that have their own.
constexpr FontSpec WindowFont{u"MS Sans Serif", 8.25};
// The component labels (" 1 ", " 1~ ", " i ", " i~ ") are the only text in the bold face.
constexpr FontSpec ComponentLabelFont{
    .family = u"MS Sans Serif", .pointSize = 8.25, .bold = true, .unshaped = true};
// For the four product boxes, larger than the window's 8.25 points. A larger size here leaves room
// for fewer digits in a box 945 wide.
constexpr FontSpec ProductFont{u"MS Sans Serif", 9.75};
// The values are given by position, so they depend on the order of FontSpec's members: a member
// added or moved before the last of them would change what this font says without an error where
// the types still fit.
constexpr FontSpec LinkFont{u"Arial", 9.75, false, true};
// A null pointer, not a font: code that reads a row's font has to test it before following it.
// Rows with Win take the font given once in the window's own description, so changing WindowFont
// changes all of them together.
constexpr const FontSpec *Win = nullptr; // the window's
// For the twelve Label1 rows. Label2 is of the same kind but has Win, so the font follows from the
// row and not from the kind of control.
constexpr const FontSpec *Bold = &ComponentLabelFont;
// The four Text3 rows share this one object, so the components of a product cannot differ in face
// or size.
constexpr const FontSpec *Prod = &ProductFont;
// Has a single user, txtInternetURL. Like the other font pointers it can be a constant because the
// font it points to lives as long as the program.
constexpr const FontSpec *Link = &LinkFont;

// The window's icon is WindowIconData.h, drawn with the program's icon files.
constexpr WindowSpec window{
    .name = "Form1",
    .caption = u"Vantoric Calculator",
    .clientWidth = 6720,
    .clientHeight = 3675,
    .background = White,
    .font = WindowFont,
    .icon = {window_icon::Size, window_icon::Colours, window_icon::Pixels},
};

// The whole window, in the order the controls are created. The quirks are deliberate:
// Text2(0) and Label1(4) stand at 810, Text3(0) is 360 high, the "Clear" buttons differ.
// clang-format off
constexpr ControlSpec controls[] = {
    {.name = "Frame1",         .kind = K::Frame,         .container = nullptr,  .caption = u"Vantoric 1 ",      .at = {120, 150, 3045, 945},   .tabIndex = 0,  .background = LightOrange, .text = WindowText, .font = Win,  .accessibleName = u"Vantoric 1"},
    {.name = "Text1_0",        .kind = K::TextBox,       .container = "Frame1", .caption = u"0",                .at = {840, 510, 435, 315},    .tabIndex = 1,  .background = None,        .text = MenuText,   .font = Win,  .accessibleName = u"Vantoric 1, component 1"},
    {.name = "Text1_1",        .kind = K::TextBox,       .container = "Frame1", .caption = u"0",                .at = {1380, 510, 435, 315},   .tabIndex = 2,  .background = None,        .text = MenuText,   .font = Win,  .accessibleName = u"Vantoric 1, component 1 tilde"},
    {.name = "Text1_2",        .kind = K::TextBox,       .container = "Frame1", .caption = u"0",                .at = {1920, 510, 435, 315},   .tabIndex = 3,  .background = None,        .text = MenuText,   .font = Win,  .accessibleName = u"Vantoric 1, component i"},
    {.name = "Text1_3",        .kind = K::TextBox,       .container = "Frame1", .caption = u"0",                .at = {2460, 510, 435, 315},   .tabIndex = 4,  .background = None,        .text = MenuText,   .font = Win,  .accessibleName = u"Vantoric 1, component i tilde"},
    {.name = "Label1_0",       .kind = K::Label,         .container = "Frame1", .caption = u" 1 ",              .at = {840, 240, 435, 255},    .tabIndex = 15, .background = White,       .text = Green,      .font = Bold, .accessibleName = u"1",                             .enabled = false},
    {.name = "Label1_1",       .kind = K::Label,         .container = "Frame1", .caption = u" 1~ ",             .at = {1380, 240, 435, 255},   .tabIndex = 16, .background = White,       .text = Green,      .font = Bold, .accessibleName = u"1 tilde",                       .enabled = false},
    {.name = "Label1_2",       .kind = K::Label,         .container = "Frame1", .caption = u" i ",              .at = {1920, 240, 435, 255},   .tabIndex = 17, .background = White,       .text = Green,      .font = Bold, .accessibleName = u"i",                             .enabled = false},
    {.name = "Label1_3",       .kind = K::Label,         .container = "Frame1", .caption = u" i~ ",             .at = {2460, 240, 435, 255},   .tabIndex = 18, .background = White,       .text = Green,      .font = Bold, .accessibleName = u"i tilde",                       .enabled = false},
    {.name = "Command3",       .kind = K::CommandButton, .container = "Frame1", .caption = u"Clear",            .at = {120, 450, 615, 315},    .tabIndex = 27, .background = None,        .text = None,       .font = Win,  .accessibleName = u"Clear Vantoric 1"},

    {.name = "Frame2",         .kind = K::Frame,         .container = nullptr,  .caption = u"Vantoric 2 ",      .at = {120, 1350, 3045, 945},  .tabIndex = 9,  .background = Orange,      .text = WindowText, .font = Win,  .accessibleName = u"Vantoric 2"},
    {.name = "Text2_0",        .kind = K::TextBox,       .container = "Frame2", .caption = u"0",                .at = {810, 510, 435, 315},    .tabIndex = 5,  .background = None,        .text = None,       .font = Win,  .accessibleName = u"Vantoric 2, component 1"},
    {.name = "Text2_1",        .kind = K::TextBox,       .container = "Frame2", .caption = u"0",                .at = {1380, 510, 435, 315},   .tabIndex = 6,  .background = None,        .text = None,       .font = Win,  .accessibleName = u"Vantoric 2, component 1 tilde"},
    {.name = "Text2_2",        .kind = K::TextBox,       .container = "Frame2", .caption = u"0",                .at = {1920, 510, 435, 315},   .tabIndex = 7,  .background = None,        .text = None,       .font = Win,  .accessibleName = u"Vantoric 2, component i"},
    {.name = "Text2_3",        .kind = K::TextBox,       .container = "Frame2", .caption = u"0",                .at = {2460, 510, 435, 315},   .tabIndex = 8,  .background = None,        .text = None,       .font = Win,  .accessibleName = u"Vantoric 2, component i tilde"},
    {.name = "Label1_4",       .kind = K::Label,         .container = "Frame2", .caption = u" 1 ",              .at = {810, 240, 435, 255},    .tabIndex = 19, .background = White,       .text = Navy,       .font = Bold, .accessibleName = u"1",                             .enabled = false},
    {.name = "Label1_5",       .kind = K::Label,         .container = "Frame2", .caption = u" 1~ ",             .at = {1380, 240, 435, 255},   .tabIndex = 20, .background = White,       .text = Navy,       .font = Bold, .accessibleName = u"1 tilde",                       .enabled = false},
    {.name = "Label1_6",       .kind = K::Label,         .container = "Frame2", .caption = u" i ",              .at = {1920, 240, 435, 255},   .tabIndex = 21, .background = White,       .text = Navy,       .font = Bold, .accessibleName = u"i",                             .enabled = false},
    {.name = "Label1_7",       .kind = K::Label,         .container = "Frame2", .caption = u" i~ ",             .at = {2460, 240, 435, 255},   .tabIndex = 22, .background = White,       .text = Navy,       .font = Bold, .accessibleName = u"i tilde",                       .enabled = false},
    {.name = "Command4",       .kind = K::CommandButton, .container = "Frame2", .caption = u"Clear",            .at = {120, 420, 585, 315},    .tabIndex = 28, .background = None,        .text = None,       .font = Win,  .accessibleName = u"Clear Vantoric 2"},

    {.name = "Frame3",         .kind = K::Frame,         .container = nullptr,  .caption = u"Vantoric Product", .at = {120, 2700, 4425, 945},  .tabIndex = 10, .background = DarkRed,     .text = White,      .font = Win,  .accessibleName = u"Product"},
    {.name = "Text3_0",        .kind = K::DisplayBox,    .container = "Frame3", .caption = u"",                 .at = {90, 540, 945, 360},     .tabIndex = 11, .background = None,        .text = MenuText,   .font = Prod, .accessibleName = u"Product, component 1",          .enabled = false},
    {.name = "Text3_1",        .kind = K::DisplayBox,    .container = "Frame3", .caption = u"",                 .at = {1140, 540, 945, 315},   .tabIndex = 12, .background = None,        .text = MenuText,   .font = Prod, .accessibleName = u"Product, component 1 tilde",    .enabled = false},
    {.name = "Text3_2",        .kind = K::DisplayBox,    .container = "Frame3", .caption = u"",                 .at = {2190, 540, 945, 315},   .tabIndex = 13, .background = None,        .text = MenuText,   .font = Prod, .accessibleName = u"Product, component i",          .enabled = false},
    {.name = "Text3_3",        .kind = K::DisplayBox,    .container = "Frame3", .caption = u"",                 .at = {3210, 540, 945, 315},   .tabIndex = 14, .background = None,        .text = MenuText,   .font = Prod, .accessibleName = u"Product, component i tilde",    .enabled = false},
    {.name = "Label1_8",       .kind = K::Label,         .container = "Frame3", .caption = u" 1 ",              .at = {90, 240, 435, 255},     .tabIndex = 23, .background = White,       .text = DarkRed,    .font = Bold, .accessibleName = u"1",                             .enabled = false},
    {.name = "Label1_9",       .kind = K::Label,         .container = "Frame3", .caption = u" 1~ ",             .at = {1140, 240, 435, 255},   .tabIndex = 24, .background = White,       .text = DarkRed,    .font = Bold, .accessibleName = u"1 tilde",                       .enabled = false},
    {.name = "Label1_10",      .kind = K::Label,         .container = "Frame3", .caption = u" i ",              .at = {2190, 240, 435, 255},   .tabIndex = 25, .background = White,       .text = DarkRed,    .font = Bold, .accessibleName = u"i",                             .enabled = false},
    {.name = "Label1_11",      .kind = K::Label,         .container = "Frame3", .caption = u" i~ ",             .at = {3210, 240, 435, 255},   .tabIndex = 26, .background = White,       .text = DarkRed,    .font = Bold, .accessibleName = u"i tilde",                       .enabled = false},

    {.name = "Frame4",         .kind = K::Frame,         .container = nullptr,  .caption = u"",                 .at = {3480, 120, 3105, 2565}, .tabIndex = 29, .background = White,       .text = None,       .font = Win,  .accessibleName = u"Mode and actions"},
    {.name = "Option1_0",      .kind = K::OptionButton,  .container = "Frame4", .caption = u"Numeric",          .at = {180, 240, 915, 345},    .tabIndex = 30, .background = White,       .text = None,       .font = Win,  .accessibleName = u"Numeric",                       .options = Checked},
    {.name = "Option1_1",      .kind = K::OptionButton,  .container = "Frame4", .caption = u"Alphabetic",       .at = {1620, 240, 1095, 345},  .tabIndex = 31, .background = White,       .text = None,       .font = Win,  .accessibleName = u"Alphabetic"},
    {.name = "Command2",       .kind = K::CommandButton, .container = "Frame4", .caption = u"Clear All",        .at = {180, 960, 1065, 315},   .tabIndex = 32, .background = None,        .text = None,       .font = Win,  .accessibleName = u"Clear All"},
    {.name = "Command1",       .kind = K::CommandButton, .container = "Frame4", .caption = u"Multiply",         .at = {1620, 960, 1125, 315},  .tabIndex = 33, .background = None,        .text = None,       .font = Win,  .accessibleName = u"Multiply"},
    {.name = "Check1",         .kind = K::CheckBox,      .container = "Frame4", .caption = u"0/1",              .at = {1320, 660, 585, 195},   .tabIndex = 34, .background = White,       .text = None,       .font = Win,  .accessibleName = u"0/1 toggle on double click",    .options = Checked},
    {.name = "Label2",         .kind = K::Label,         .container = "Frame4", .caption = CopyrightNotice,     .at = {525, 1980, 1965, 555},  .tabIndex = 36, .background = White,       .text = None,       .font = Win,  .description = CopyrightStatement, .visible = false, .options = CentredWrapped},
    {.name = "txtInternetURL", .kind = K::LinkBox,       .container = "Frame4", .caption = WebAddress,          .at = {120, 1500, 2820, 300},  .tabIndex = 37, .background = White,       .text = Blue,       .font = Link, .accessibleName = u"Web site"},

    {.name = "Command5",       .kind = K::CommandButton, .container = nullptr,  .caption = u"About ...",        .at = {5160, 2760, 1095, 315}, .tabIndex = 35, .background = None,        .text = None,       .font = Win,  .accessibleName = u"About"},
};
// clang-format on

} // namespace

// The reference stays good for the whole run, as the description is a constant with static
// storage. The client area has to hold the outer controls: Frame4 ends at 3480 + 3105 = 6585 of
// the 6720 across, and Frame3 at 2700 + 945 = 3645 of the 3675 down. Moving or widening either one
// may call for a larger window here.
const WindowSpec &form1Window() { return window; }

// The span takes its length from the array, so an added row needs no count changed. Names and
// kinds are a contract with Form1::findControls: it builds names such as "Text1_0" from array and
// index, and a missing name or another kind stops the program at start. Label1 pairs by number: 0
// to 3 go with Text1, 4 to 7 with Text2 and 8 to 11 with Text3. Each frame stands before the rows
// that name it as container, and their positions count from that frame's corner. The tab indexes
// run from 0 to 37, each used once, independently of the row order.
std::span<const ControlSpec> form1Controls() { return controls; }

} // namespace qorvel
