#include "window/Form1Description.h"

#include "Maker.h"
#include "WindowIconData.h"

namespace qorvel {

namespace {

using K = ControlKind;

constexpr Colour White = bgr(0x00FFFFFF);
constexpr Colour LightOrange = bgr(0x0080C0FF);
constexpr Colour Orange = bgr(0x000080FF);
constexpr Colour DarkRed = bgr(0x000000C0);
constexpr Colour Green = bgr(0x0000C000);
constexpr Colour Navy = bgr(0x00800000);
constexpr Colour Blue = bgr(0x00FF0000);
constexpr Colour None = DefaultColour;

// The fonts: the window's, and the three groups of controls that have their own.
constexpr FontSpec WindowFont{u"MS Sans Serif", 8.25};
constexpr FontSpec ComponentLabelFont{u"MS Sans Serif", 8.25, true};
constexpr FontSpec ProductFont{u"MS Sans Serif", 9.75};
constexpr FontSpec LinkFont{u"Arial", 9.75, false, true};
constexpr const FontSpec *Win = nullptr; // the window's
constexpr const FontSpec *Bold = &ComponentLabelFont;
constexpr const FontSpec *Prod = &ProductFont;
constexpr const FontSpec *Link = &LinkFont;

// The window's icon is WindowIconData.h, drawn with the program's icon files.
constexpr WindowSpec window{"Form1",
                            u"Vantoric Calculator",
                            6720,
                            3675,
                            White,
                            WindowFont,
                            {window_icon::Size, window_icon::Colours, window_icon::Pixels}};

// The whole window, in the order the controls are created. The quirks are deliberate:
// Text2(0) and Label1(4) stand at 810, Text3(0) is 360 high, the "Clear" buttons differ.
// clang-format off
constexpr ControlSpec controls[] = {
    // name            kind              container  caption            left  top   width height tab bg           text        font               enabled visible accessible name
    {"Frame1",         K::Frame,         nullptr,   u"Vantoric 1 ",       120,  150, 3045,  945,  0, LightOrange, WindowText, Win,               true,  true,  u"Vantoric 1"},
    {"Text1_0",        K::TextBox,       "Frame1",  u"0",                 840,  510,  435,  315,  1, None,        MenuText,   Win,               true,  true,  u"Vantoric 1, component 1"},
    {"Text1_1",        K::TextBox,       "Frame1",  u"0",                1380,  510,  435,  315,  2, None,        MenuText,   Win,               true,  true,  u"Vantoric 1, component 1 tilde"},
    {"Text1_2",        K::TextBox,       "Frame1",  u"0",                1920,  510,  435,  315,  3, None,        MenuText,   Win,               true,  true,  u"Vantoric 1, component i"},
    {"Text1_3",        K::TextBox,       "Frame1",  u"0",                2460,  510,  435,  315,  4, None,        MenuText,   Win,               true,  true,  u"Vantoric 1, component i tilde"},
    {"Label1_0",       K::Label,         "Frame1",  u" 1 ",               840,  240,  435,  255, 15, White,       Green,      Bold,              false, true,  u"1"},
    {"Label1_1",       K::Label,         "Frame1",  u" 1~ ",             1380,  240,  435,  255, 16, White,       Green,      Bold,              false, true,  u"1 tilde"},
    {"Label1_2",       K::Label,         "Frame1",  u" i ",              1920,  240,  435,  255, 17, White,       Green,      Bold,              false, true,  u"i"},
    {"Label1_3",       K::Label,         "Frame1",  u" i~ ",             2460,  240,  435,  255, 18, White,       Green,      Bold,              false, true,  u"i tilde"},
    {"Command3",       K::CommandButton, "Frame1",  u"Clear",             120,  450,  615,  315, 27, None,        None,       Win,               true,  true,  u"Clear Vantoric 1"},

    {"Frame2",         K::Frame,         nullptr,   u"Vantoric 2 ",       120, 1350, 3045,  945,  9, Orange,      WindowText, Win,               true,  true,  u"Vantoric 2"},
    {"Text2_0",        K::TextBox,       "Frame2",  u"0",                 810,  510,  435,  315,  5, None,        None,       Win,               true,  true,  u"Vantoric 2, component 1"},
    {"Text2_1",        K::TextBox,       "Frame2",  u"0",                1380,  510,  435,  315,  6, None,        None,       Win,               true,  true,  u"Vantoric 2, component 1 tilde"},
    {"Text2_2",        K::TextBox,       "Frame2",  u"0",                1920,  510,  435,  315,  7, None,        None,       Win,               true,  true,  u"Vantoric 2, component i"},
    {"Text2_3",        K::TextBox,       "Frame2",  u"0",                2460,  510,  435,  315,  8, None,        None,       Win,               true,  true,  u"Vantoric 2, component i tilde"},
    {"Label1_4",       K::Label,         "Frame2",  u" 1 ",               810,  240,  435,  255, 19, White,       Navy,       Bold,              false, true,  u"1"},
    {"Label1_5",       K::Label,         "Frame2",  u" 1~ ",             1380,  240,  435,  255, 20, White,       Navy,       Bold,              false, true,  u"1 tilde"},
    {"Label1_6",       K::Label,         "Frame2",  u" i ",              1920,  240,  435,  255, 21, White,       Navy,       Bold,              false, true,  u"i"},
    {"Label1_7",       K::Label,         "Frame2",  u" i~ ",             2460,  240,  435,  255, 22, White,       Navy,       Bold,              false, true,  u"i tilde"},
    {"Command4",       K::CommandButton, "Frame2",  u"Clear",             120,  420,  585,  315, 28, None,        None,       Win,               true,  true,  u"Clear Vantoric 2"},

    {"Frame3",         K::Frame,         nullptr,   u"Vantoric Product",  120, 2700, 4425,  945, 10, DarkRed,     White,      Win,               true,  true,  u"Product"},
    {"Text3_0",        K::DisplayBox,    "Frame3",  u"",                   90,  540,  945,  360, 11, None,        MenuText,   Prod,              false, true,  u"Product, component 1"},
    {"Text3_1",        K::DisplayBox,    "Frame3",  u"",                 1140,  540,  945,  315, 12, None,        MenuText,   Prod,              false, true,  u"Product, component 1 tilde"},
    {"Text3_2",        K::DisplayBox,    "Frame3",  u"",                 2190,  540,  945,  315, 13, None,        MenuText,   Prod,              false, true,  u"Product, component i"},
    {"Text3_3",        K::DisplayBox,    "Frame3",  u"",                 3210,  540,  945,  315, 14, None,        MenuText,   Prod,              false, true,  u"Product, component i tilde"},
    {"Label1_8",       K::Label,         "Frame3",  u" 1 ",                90,  240,  435,  255, 23, White,       DarkRed,    Bold,              false, true,  u"1"},
    {"Label1_9",       K::Label,         "Frame3",  u" 1~ ",             1140,  240,  435,  255, 24, White,       DarkRed,    Bold,              false, true,  u"1 tilde"},
    {"Label1_10",      K::Label,         "Frame3",  u" i ",              2190,  240,  435,  255, 25, White,       DarkRed,    Bold,              false, true,  u"i"},
    {"Label1_11",      K::Label,         "Frame3",  u" i~ ",             3210,  240,  435,  255, 26, White,       DarkRed,    Bold,              false, true,  u"i tilde"},

    {"Frame4",         K::Frame,         nullptr,   u"",                 3480,  120, 3105, 2565, 29, White,       None,       Win,               true,  true,  u"Mode and actions"},
    {"Option1_0",      K::OptionButton,  "Frame4",  u"Numeric",           180,  240,  915,  345, 30, White,       None,       Win,               true,  true,  u"Numeric", Checked},
    {"Option1_1",      K::OptionButton,  "Frame4",  u"Alphabetic",       1620,  240, 1095,  345, 31, White,       None,       Win,               true,  true,  u"Alphabetic"},
    {"Command2",       K::CommandButton, "Frame4",  u"Clear All",         180,  960, 1065,  315, 32, None,        None,       Win,               true,  true,  u"Clear All"},
    {"Command1",       K::CommandButton, "Frame4",  u"Multiply",         1620,  960, 1125,  315, 33, None,        None,       Win,               true,  true,  u"Multiply"},
    {"Check1",         K::CheckBox,      "Frame4",  u"0/1",              1320,  660,  585,  195, 34, White,       None,       Win,               true,  true,  u"0/1 toggle on double click", Checked},
    {"Label2",         K::Label,         "Frame4",  MakerNotice,          525, 1980, 1965,  555, 36, White,       None,       Win,               true,  false, u"",                CentredWrapped},
    {"txtInternetURL", K::LinkBox,       "Frame4",  MakerWebAddress,      120, 1500, 2820,  300, 37, White,       Blue,       Link,              true,  true,  u"Web site"},

    {"Command5",       K::CommandButton, nullptr,   u"About ...",        5160, 2760, 1095,  315, 35, None,        None,       Win,               true,  true,  u"About"},
};
// clang-format on

} // namespace

const WindowSpec &form1Window() { return window; }

std::span<const ControlSpec> form1Controls() { return controls; }

} // namespace qorvel
