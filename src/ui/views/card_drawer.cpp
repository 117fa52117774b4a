// Drawing layout cards and selecting them with the mouse.
#include "ui/views/card_drawer.hpp"

#include "ui/framework/tagged_canvas.hpp"

#include <QFontMetrics>
#include <QMouseEvent>

namespace kiv::views {

namespace {

// Turns layouts into tagged rectangles and texts on a canvas, and turns points back into card
// numbers. Drawing and hit testing both compute from the canvas's present width, so they agree
// only while the cards have been drawn for that width. recolour() works on the tags alone: the
// number tag finds a card's items, and the selected tag finds what an earlier call highlighted. A
// freshly drawn card starts unselected, so recolour() has to run after a redraw to show the
// selection again.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Each tag string is converted on the first call and then kept, since drawing and recolouring ask
// for it per item.
const QString &tagCard() { static const QString t = qs(core::CARD_TAG); return t; }
const QString &tagShadow() { static const QString t = qs(core::SHADOW_TAG); return t; }
const QString &tagWindow() { static const QString t = qs(core::WINDOW_TAG); return t; }
const QString &tagNormal() { static const QString t = qs(core::SELECTED_NORMAL_TAG); return t; }
const QString &tagSelect() { static const QString t = qs(core::SELECTED_SELECT_TAG); return t; }
const QString &tagCaption() { static const QString t = QString::fromLatin1(CardDrawer::CAPTION_TAG); return t; }

QFont captionFont(bool bold)
{
    QFont font;
    // Pixels rather than points: the caption lines sit at fixed offsets inside the card, and a
    // point size would grow with the screen's DPI.
    font.setPixelSize(core::card::CAPTION_PIXEL_SIZE);
    font.setBold(bold);
    return font;
}

QString numberTag(long long card) { return QString::fromStdString(core::cardNumberTag(card)); }

} // namespace

CardDrawer::CardDrawer(ui::TaggedCanvas *canvasWidget, QObject *parent)
    : ui::ScreenBase(parent), canvas(canvasWidget)
{
}

// Without a canvas the card is placed for a width of 0.
core::CardPlacement CardDrawer::setCardPosition(long long ch) const
{
    // The width is read at every call: a redraw after a resize reflows the grid.
    return core::cardPosition(ch, canvas ? canvas->QWidget::width() : 0);
}

// Deletes nothing first: drawing the same number twice leaves both sets of items on the canvas.
void CardDrawer::createLayoutCard(long long num, const std::vector<core::WindowRatio> &layout,
                                  const CardCaption &caption)
{
    drawLayoutCard(num, layout, caption);
}

void CardDrawer::createCustomLayoutCard(long long num, const core::CanvasSize &refResol,
                                               const std::vector<core::WindowRatio> &window)
{
    if (!canvas)
        return;
    // Takes everything with this number tag, including items that other classes tagged with it,
    // such as check badges, which must then be drawn again.
    canvas->deleteItems(numberTag(num));
    // Only the size is filled in; title and detail stay empty, so the redrawn card has no caption
    // text.
    CardCaption caption;
    caption.size = refResol;
    drawLayoutCard(num, window, caption);
}

core::CardHit CardDrawer::hitAt(QPointF pos, long long cardCount) const
{
    if (!canvas)
        return core::CardHit::nothing();
    return core::cardHitAt(canvas->canvasx(pos.x()), canvas->canvasy(pos.y()), cardCount, canvas->QWidget::width());
}

std::optional<long long> CardDrawer::cardAt(QPointF pos, long long cardCount) const
{
    const core::CardHit hit = hitAt(pos, cardCount);
    // A hit of another kind counts as no card here; callers that need the difference use hitAt().
    if (hit.kind != core::CardHit::Kind::Card)
        return std::nullopt;
    return hit.card;
}

void CardDrawer::drawLayoutCard(long long num, const std::vector<core::WindowRatio> &layout,
                                const CardCaption &caption)
{
    if (!canvas)
        return;
    const core::CardPlacement at = setCardPosition(num);
    const QString number = numberTag(num);

    ui::RectangleOptions shadow;
    shadow.fill = shadowColor;
    shadow.outline.clear();
    shadow.width = 0;
    // Only shadow and body start with the normal tag. Once a card has been selected and
    // unselected, recolour() has given it to the card's other items too.
    shadow.tags = {tagShadow(), tagNormal(), number};
    canvas->createRectangle(double(at.shadow.x0), double(at.shadow.y0), double(at.shadow.x1),
                            double(at.shadow.y1), shadow);

    // Copied from the shadow to inherit its missing outline and zero width; fill and tags are
    // replaced.
    ui::RectangleOptions body = shadow;
    body.fill = normalColor;
    body.tags = {tagCard(), tagNormal(), number};
    canvas->createRectangle(double(at.card.x0), double(at.card.y0), double(at.card.x1), double(at.card.y1), body);

    // The windows below are placed relative to this rectangle, so caption.size shapes the whole
    // picture even when no caption text is drawn.
    const core::CardRect m = core::cardMonitorRect(at.card, caption.size);
    ui::RectangleOptions monitor;
    monitor.fill = QStringLiteral("black");
    monitor.outline = QStringLiteral("black");
    monitor.width = 1;
    monitor.tags = {number};
    canvas->createRectangle(double(m.x0), double(m.y0), double(m.x1), double(m.y1), monitor);

    // Last entry first, so the top layer (entry 0) ends up drawn over the others.
    ui::RectangleOptions window = monitor;
    window.fill = QStringLiteral("white");
    window.tags = {tagWindow(), number};
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        // An entry for which no rectangle results is skipped, and the rest are still drawn.
        const auto r = core::cardWindowRect(m, *it);
        if (!r)
            continue;
        canvas->createRectangle(double(r->x0), double(r->y0), double(r->x1), double(r->y1), window);
    }

    // The caption lies below the picture room, so no window can cover it; a line too long for the
    // card ends in an ellipsis (the tooltip has it whole).
    const double centre = double(at.card.x0 + core::card::CARD_W / 2);
    const int room = int(core::card::CARD_W - 2 * core::card::GAP_X);
    const auto line = [&](const QString &text, long long top, bool bold) {
        if (text.isEmpty())
            return;
        const QFont font = captionFont(bold);
        ui::TextOptions options;
        // Measured with the same font the item gets, bold included; otherwise the shortened text
        // could still be too wide.
        options.text = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
        options.font = font;
        options.fill = captionColor;
        options.anchor = ui::CanvasAnchor::N;
        options.tags = {tagCaption(), number};
        canvas->createText(centre, double(at.card.y0 + top), options);
    };
    line(caption.title, core::card::CAPTION_TITLE_Y, true);
    line(caption.detail, core::card::CAPTION_DETAIL_Y, false);
}

void CardDrawer::recolour(ui::TaggedCanvas *c, const std::vector<long long> &selectList) const
{
    if (!c)
        return;
    // Goes by tag, so the previous selection need not be remembered. Going from {2} to {2, 5},
    // card 2 is first reset here and then selected again below together with card 5.
    for (int id : c->findWithTag(tagSelect())) {
        c->removeTag(id, tagSelect());
        c->addTag(id, tagNormal());
        // Only body and caption change colour; shadow, monitor, windows and badges just swap their
        // tags.
        if (c->hasTag(id, tagCard()))
            c->setFill(id, normalColor);
        else if (c->hasTag(id, tagCaption()))
            c->setFill(id, captionColor);
    }
    for (long long n : selectList) {
        // A number with no items on the canvas finds nothing and is passed over.
        for (int id : c->findWithTag(numberTag(n))) {
            c->removeTag(id, tagNormal());
            c->addTag(id, tagSelect());
            if (c->hasTag(id, tagCard()))
                c->setFill(id, selectColor);
            else if (c->hasTag(id, tagCaption()))
                c->setFill(id, selectCaptionColor);
        }
    }
}

} // namespace kiv::views
