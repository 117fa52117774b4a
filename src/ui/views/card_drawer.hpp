// The card drawer: layout cards on the card canvas, and card selection by left click.
#pragma once

#include "core/card_face.hpp"
#include "core/card_geometry.hpp"
#include "core/card_selection.hpp"
#include "core/custom_layout.hpp"
#include "ui/framework/screen_layout.hpp"

#include <QPointF>
#include <QPointer>
#include <QString>

#include <vector>

class QMouseEvent;

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::views {

// What a card says under its picture, and the canvas size its monitor is drawn in.
struct CardCaption {
    QString title;  // number and name
    QString detail; // canvas size and window count
    core::CanvasSize size;
};

// Draws one card per layout: a grey body with a drop shadow, a black miniature monitor in the
// layout's aspect with the layout's windows as white rectangles, and a two-line caption under it.
// The canvas items carry their tags ("SHADOW", "CARD", "Window", "CAPTION",
// "selected_normal"/"selected_select", "NO_<n>") for recolouring; what a point hits is worked out
// from where the cards lie, never read back from the tags.
class CardDrawer : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit CardDrawer(ui::TaggedCanvas *canvas, QObject *parent = nullptr);

    // Places card `num` and draws it with the window list `layout` (top layer first) and the
    // caption (no text items for empty lines).
    void createLayoutCard(long long num, const std::vector<core::WindowRatio> &layout,
                          const CardCaption &caption = {});
    // Removes whatever carries card `num`'s number tag, then draws the card afresh (unselected),
    // its monitor in the aspect of `refResol`, the layout's canvas size.
    void createCustomLayoutCard(long long num, const core::CanvasSize &refResol,
                                  const std::vector<core::WindowRatio> &window);

    // What lies under `pos` (canvas widget coordinates) when cards 1 .. cardCount are drawn, found
    // from where the cards lie.
    core::CardHit hitAt(QPointF pos, long long cardCount) const;
    // The card whose body lies under `pos`, if any.
    std::optional<long long> cardAt(QPointF pos, long long cardCount) const;

    // Card body and shadow of card `ch` for the canvas's present width.
    core::CardPlacement setCardPosition(long long ch) const;

    // Shows the selection: every card unselected, then the cards of `selectList` selected.
    void recolour(ui::TaggedCanvas *canvas, const std::vector<long long> &selectList) const;

    QPointer<ui::TaggedCanvas> canvas;
    QString normalColor = QStringLiteral("gainsboro");
    QString selectColor = QStringLiteral("#0066F0");
    QString shadowColor = QStringLiteral("#C0C0C0");
    // Caption text on an unselected and on a selected body.
    QString captionColor = QStringLiteral("black");
    QString selectCaptionColor = QStringLiteral("white");

    static constexpr char CAPTION_TAG[] = "CAPTION";

private:
    void drawLayoutCard(long long num, const std::vector<core::WindowRatio> &layout, const CardCaption &caption);
};

} // namespace kiv::views
