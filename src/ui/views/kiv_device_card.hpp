// The card drawer: layout cards on the card canvas, and card selection by left click.
#pragma once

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

// Draws one card per layout: a grey body with a drop shadow and a black miniature monitor with
// the layout's windows as white rectangles. It keeps no list of cards; the canvas items and their
// tags ("SHADOW", "CARD", "Window", "selected_normal"/"selected_select", "NO_<n>") are the only
// record of what is drawn.
class kiv_device_card : public ui::kiv_clinet_main_screen_common {
    Q_OBJECT
public:
    explicit kiv_device_card(ui::TaggedCanvas *canvas, QObject *parent = nullptr);

    // Places card `num` and draws it with the window list `layout` (top layer first).
    void create_Layout_card(long long num, const std::vector<core::WindowRatio> &layout);
    // Removes whatever carries card `num`'s number tag, then draws the card afresh (unselected).
    // `ref_resol` is the layout's canvas size; the picture does not depend on it.
    void create_CustomLayout_card(long long num, const core::CanvasSize &ref_resol,
                                  const std::vector<core::WindowRatio> &window);

    // Card body and shadow of card `ch` for the canvas's present width.
    core::CardPlacement _set_card_position_(long long ch) const;

    // A left click at `pos` (canvas widget coordinates): finds the card under the pointer, works
    // out the new selection, recolours the cards to match and returns the new list.
    std::vector<long long> _mouse_left_click_on_canvas_(QPointF pos, ui::TaggedCanvas *canvas,
                                                        const std::vector<long long> &select_list,
                                                        core::ClickMode mode);
    // The same for a mouse event received by any widget: its global position is mapped onto the
    // canvas.
    std::vector<long long> _mouse_left_click_on_canvas_(const QMouseEvent *event, ui::TaggedCanvas *canvas,
                                                        const std::vector<long long> &select_list,
                                                        core::ClickMode mode);

    // Shows the selection: every card unselected, then the cards of `select_list` selected.
    void recolour(ui::TaggedCanvas *canvas, const std::vector<long long> &select_list) const;

    QPointer<ui::TaggedCanvas> canvas;
    QString normal_color = QStringLiteral("gainsboro");
    QString select_color = QStringLiteral("#0066F0");
    QString shadow_color = QStringLiteral("#C0C0C0");

private:
    void _draw_Layout_card_(long long num, const std::vector<core::WindowRatio> &layout);
};

} // namespace kiv::views
