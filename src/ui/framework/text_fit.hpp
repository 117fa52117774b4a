// Room measured with the fonts a widget really draws with: a label's room for the widest of the
// texts it shows, a read-only combo box as wide as Tk makes one of n characters.
#pragma once

#include <QStringList>

class QComboBox;
class QLabel;

namespace kiv::ui {

// The width a label needs for the widest of `texts` followed by one blank of its font.
int labelRoom(QLabel *label, const QStringList &texts);

// The width of a read-only combo box whose field holds `chars` characters counted as Tk counts
// them (each as wide as "0"), or its widest item where that is wider.
int tkComboWidth(QComboBox *combo, int chars);

// The y at which a label's letters sit centred in an area `height` high: for a font whose line
// is taller than the area, where only the empty top and bottom of the line may be cut.
int centredLettersY(QLabel *label, int height);

} // namespace kiv::ui
