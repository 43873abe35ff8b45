// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRgb>
#include <QStringView>

#include <span>

namespace qorvel {

enum class ControlKind {
    Frame,
    Label,
    TextBox,    // one line; reports double clicks
    DisplayBox, // one line that only shows its text, cut with an ellipsis where it is too long
    CommandButton,
    OptionButton,
    CheckBox,
    LinkBox,
};

// A colour of the description: the toolkit's default, an RGB value, or a system colour.
struct Colour
{
    enum class Source { Default, Rgb, MenuText, WindowText };
    Source source = Source::Default;
    QRgb rgb = 0;
};

// Colours are written 0x00BBGGRR, blue in the high byte.
constexpr Colour bgr(quint32 value)
{
    return {Colour::Source::Rgb,
            qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF))};
}
inline constexpr Colour DefaultColour{};
inline constexpr Colour MenuText{Colour::Source::MenuText};
inline constexpr Colour WindowText{Colour::Source::WindowText};

// A font of the description. Windows faces are mapped onto free ones where they are missing.
struct FontSpec
{
    QStringView family;
    double pointSize;
    bool bold = false;
    bool underline = false;
    // For captions of Latin letters, digits and signs that the face neither kerns nor joins:
    // drawn glyph by glyph, without OpenType shaping, the same pixels come without loading the
    // face's shaping tables. Other scripts are shaped all the same.
    bool unshaped = false;
};

// Settings only a few controls have; the rows that need them name them last.
enum ControlOption : unsigned {
    NoOption = 0,
    Checked = 1,        // an option button or check box selected at start
    CentredWrapped = 2, // a label whose text is centred and wraps at word boundaries
};

// A rectangle in twips (15 to a pixel).
struct Twips
{
    int left, top, width, height;
};

// One control of the window. Geometry is from the top-left corner of the container: the client
// area, or the frame's outer corner. Rows name their fields (designated initialisers), so two
// fields of one type cannot trade places unseen; a field a row leaves out takes its default.
struct ControlSpec
{
    const char *name = nullptr; // objectName; array elements as "Text1_0"
    ControlKind kind = ControlKind::Label;
    const char *container = nullptr; // nullptr: directly on the window; else a control above
    QStringView caption = {};        // caption, or a text box's text at start
    Twips at = {};
    int tabIndex = 0;
    Colour background = DefaultColour;
    Colour text = DefaultColour;
    const FontSpec *font = nullptr;  // nullptr: the window's font
    QStringView accessibleName = {}; // empty: screen readers read the control's own text
    QStringView description = {};    // the tooltip and what screen readers read after the name
    bool enabled = true;
    bool visible = true;
    unsigned options = NoOption;
};

// An image of palette indexes, built into the program: no file to find or decode at start.
struct IndexedImage
{
    int size; // square
    std::span<const QRgb> colours;
    const unsigned char *pixels; // size × size indexes into colours
};

struct WindowSpec
{
    const char *name;
    QStringView caption;
    int clientWidth, clientHeight; // twips
    Colour background;
    FontSpec font;
    IndexedImage icon = {};
};

inline constexpr int TwipsPerPixel = 15;

QFont fontOf(const FontSpec &spec);

} // namespace qorvel
