#include "form/FormDescription.h"

namespace qorvel {

QFont fontOf(const FontSpec &spec)
{
    QFont font(spec.family.toString());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    return font;
}

} // namespace qorvel
