// Drawing layout cards and selecting them with the mouse.
#include "ui/views/kiv_device_card.hpp"

#include "ui/framework/tagged_canvas.hpp"

#include <QMouseEvent>

namespace kiv::views {

namespace {

// Draws layout cards as tagged canvas items and turns a left click into a new selection. Every
// item gets its card's number tag, so deleting and recolouring reach a whole card through that one
// tag. A click is converted to canvas coordinates, the tags of the items under it are classified
// from the topmost down, and core::nextSelection works out the list that recolour then shows. The
// caller passes the current selection in and gets the next one back; nothing about it is stored
// here between clicks.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Function-local statics convert each core tag once, at first use, and hand out the same QString
// afterwards.
const QString &tagCard() { static const QString t = qs(core::CARD_TAG); return t; }
const QString &tagShadow() { static const QString t = qs(core::SHADOW_TAG); return t; }
const QString &tagWindow() { static const QString t = qs(core::WINDOW_TAG); return t; }
const QString &tagNormal() { static const QString t = qs(core::SELECTED_NORMAL_TAG); return t; }
const QString &tagSelect() { static const QString t = qs(core::SELECTED_SELECT_TAG); return t; }

QString numberTag(long long card) { return QString::fromStdString(core::cardNumberTag(card)); }

} // namespace

kiv_device_card::kiv_device_card(ui::TaggedCanvas *canvas_, QObject *parent)
    : ui::kiv_clinet_main_screen_common(parent), canvas(canvas_)
{
}

core::CardPlacement kiv_device_card::_set_card_position_(long long ch) const
{
    // The width is read at every call: a redraw after a resize reflows the grid.
    return core::cardPosition(ch, canvas ? canvas->QWidget::width() : 0);
}

// Unlike create_CustomLayout_card this deletes nothing first, so a second call for the same number
// stacks another set of items under the same tag.
void kiv_device_card::create_Layout_card(long long num, const std::vector<core::WindowRatio> &layout)
{
    _draw_Layout_card_(num, layout);
}

void kiv_device_card::create_CustomLayout_card(long long num, const core::CanvasSize &ref_resol,
                                               const std::vector<core::WindowRatio> &window)
{
    (void)ref_resol;
    // The QPointer turns null when the canvas widget is destroyed, so a late call draws nothing.
    if (!canvas)
        return;
    // The new items carry the unselected tag whatever the card looked like before, so a selected
    // card needs recolour afterwards.
    canvas->deleteItems(numberTag(num));
    _draw_Layout_card_(num, window);
}

void kiv_device_card::_draw_Layout_card_(long long num, const std::vector<core::WindowRatio> &layout)
{
    if (!canvas)
        return;
    const core::CardPlacement at = _set_card_position_(num);
    const QString number = numberTag(num);

    ui::RectangleOptions shadow;
    shadow.fill = shadow_color;
    shadow.outline.clear();
    shadow.width = 0;
    shadow.tags = {tagShadow(), tagNormal(), number};
    canvas->createRectangle(double(at.shadow.x0), double(at.shadow.y0), double(at.shadow.x1),
                            double(at.shadow.y1), shadow);

    // Copied from the shadow, so the body has no outline either; only the fill and the tags
    // differ.
    ui::RectangleOptions body = shadow;
    body.fill = normal_color;
    body.tags = {tagCard(), tagNormal(), number};
    canvas->createRectangle(double(at.card.x0), double(at.card.y0), double(at.card.x1), double(at.card.y1), body);

    const core::CardRect m = core::monitorRect(at.card);
    ui::RectangleOptions monitor;
    monitor.fill = QStringLiteral("black");
    monitor.outline = QStringLiteral("black");
    monitor.width = 1;
    monitor.tags = {number};
    canvas->createRectangle(double(m.x0), double(m.y0), double(m.x1), double(m.y1), monitor);

    // Last entry first, so the top layer (entry 0) ends up drawn over the others.
    ui::RectangleOptions window = monitor;
    // The black outline inherited from the monitor keeps neighbouring white windows apart.
    window.fill = QStringLiteral("white");
    window.tags = {tagWindow(), number};
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        // An entry that yields no rectangle is skipped and the remaining windows are still drawn.
        const auto r = core::windowRectOnCard(at.card, *it);
        if (!r)
            continue;
        canvas->createRectangle(double(r->x0), double(r->y0), double(r->x1), double(r->y1), window);
    }
}

std::vector<long long> kiv_device_card::_mouse_left_click_on_canvas_(const QMouseEvent *event,
                                                                     ui::TaggedCanvas *target,
                                                                     const std::vector<long long> &select_list,
                                                                     core::ClickMode mode)
{
    ui::TaggedCanvas *c = target ? target : canvas.data();
    // The list comes back unchanged, so a caller can assign the result without checking.
    if (!event || !c)
        return select_list;
    return _mouse_left_click_on_canvas_(c->mapFromGlobal(event->globalPosition()), c, select_list, mode);
}

std::vector<long long> kiv_device_card::_mouse_left_click_on_canvas_(QPointF pos, ui::TaggedCanvas *target,
                                                                     const std::vector<long long> &select_list,
                                                                     core::ClickMode mode)
{
    ui::TaggedCanvas *c = target ? target : canvas.data();
    if (!c)
        return select_list;

    const double x = c->canvasx(pos.x());
    const double y = c->canvasy(pos.y());
    // Both corners are the same point, which makes this a search at the pointer alone.
    const QList<int> under = c->findOverlapping(x, y, x, y); // lowest first

    std::vector<std::vector<std::string>> tagsTopmostFirst;
    tagsTopmostFirst.reserve(std::size_t(under.size()));
    // Walked backwards to get the topmost item first: ids 3, 4, 5 from the search are classified
    // as 5, 4, 3.
    for (auto it = under.rbegin(); it != under.rend(); ++it) {
        std::vector<std::string> tags;
        for (const QString &t : c->gettags(*it))
            tags.push_back(t.toStdString());
        tagsTopmostFirst.push_back(std::move(tags));
    }

    const std::vector<long long> next =
        core::nextSelection(select_list, core::classifyClick(tagsTopmostFirst), mode);
    recolour(c, next);
    return next;
}

void kiv_device_card::recolour(ui::TaggedCanvas *c, const std::vector<long long> &select_list) const
{
    if (!c)
        return;
    // Everything is deselected before anything is selected: going from {2} to {2, 5}, card 2 turns
    // grey and then gets its selection colour back.
    for (int id : c->findWithTag(tagSelect())) {
        c->removeTag(id, tagSelect());
        c->addTag(id, tagNormal());
        if (c->hasTag(id, tagCard()))
            c->setFill(id, normal_color);
    }
    for (long long n : select_list) {
        // The number tag also finds the monitor and the windows, so they take the state tag too,
        // but only the body has the card tag and changes colour.
        for (int id : c->findWithTag(numberTag(n))) {
            c->removeTag(id, tagNormal());
            c->addTag(id, tagSelect());
            if (c->hasTag(id, tagCard()))
                c->setFill(id, select_color);
        }
    }
}

} // namespace kiv::views
