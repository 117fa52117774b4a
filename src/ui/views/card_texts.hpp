// The words of a layout card: its caption and its tooltip, in the user's language.
#pragma once

#include "core/layout_collection.hpp"
#include "ui/views/card_drawer.hpp"

#include <QCoreApplication>
#include <QString>

namespace kiv::views {

class CardTexts {
    Q_DECLARE_TR_FUNCTIONS(CardTexts)
public:
    // "57  cmv057" over "1920 × 1080   4 windows".
    static CardCaption caption(const core::ListedLayout &listed);
    // The same facts on three lines, with the aspect when it is a familiar one.
    static QString tooltip(const core::ListedLayout &listed);
    // What a screen reader says of the card: "Layout 3: cmv003, 1920 × 1080, 4 windows".
    static QString accessibleName(const core::ListedLayout &listed);
    // "1 window", "4 windows".
    static QString windowCount(std::size_t count);
};

} // namespace kiv::views
