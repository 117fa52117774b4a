// kiv_screen_popup: build, size estimate and placement of the tooltip popup.
#include "ui/framework/kiv_screen_popup.hpp"

#include "ui/framework/east_asian_width.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

namespace kiv::ui {

kiv_screen_popup::kiv_screen_popup(QWidget *window, const QString &message, const PopupPlacement &placement,
                                   const QString &background, const QString &foreground)
    : m_window(window)
{
    if (!window || placement.parent_w <= 0 || placement.parent_h <= 0)
        return;
    msg_font = QFont(QStringLiteral("游ゴシック"), font_size, QFont::Bold);
    msg_font.setItalic(false);
    msg_font.setUnderline(false);
    msg_font.setStrikeOut(false);

    const QSize estimate = estimatedSize(message, font_size);
    const QString bg = TaggedCanvas::tkColor(background).name();
    const QString fg = TaggedCanvas::tkColor(foreground).name();

    PopupFrame = new QFrame(window);
    PopupFrame->setObjectName(QStringLiteral("PopupFrame"));
    PopupFrame->setStyleSheet(QStringLiteral("QFrame#PopupFrame { background-color: %1; border: none; }"
                                             " QLabel { background-color: %1; color: %2; border: none; }")
                                  .arg(bg, fg));
    // The popup must not take the pointer from the widget it describes.
    PopupFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    Popup_Label = new QLabel(message, PopupFrame);
    Popup_Label->setFont(msg_font);
    Popup_Label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(PopupFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Popup_Label);
    // The frame takes the label's natural size, but never less than the estimate, so a popup
    // moved to the window's edge by the estimate really ends there.
    PopupFrame->resize(PopupFrame->sizeHint().expandedTo(estimate));

    const auto [x, y] = placePoint(placement, estimate);
    m_relx = x / placement.parent_w;
    m_rely = y / placement.parent_h;
    window->installEventFilter(this);
    place();
    PopupFrame->show();
    PopupFrame->raise();
    m_built = true;
}

kiv_screen_popup::~kiv_screen_popup()
{
    if (!PopupFrame.isNull())
        delete PopupFrame.data();
    else if (m_built && !m_killed)
        std::fputs("すでに破棄されている\n", stdout);  // the window took the frame with it
}

core::PopupCharCounts kiv_screen_popup::calc_text_length(const QString &text)
{
    return countPopupChars(text);
}

QSize kiv_screen_popup::estimatedSize(const QString &text, int fontSize)
{
    return QSize(core::popupTextWidth(calc_text_length(text), fontSize), core::popupTextHeight(fontSize));
}

std::pair<double, double> kiv_screen_popup::placePoint(const PopupPlacement &p, QSize estimate)
{
    double x = p.object_x + p.object_w / 2.0 - estimate.width() / 2.0;
    double y = double(p.object_y + p.object_h);
    if (x + estimate.width() >= p.parent_w)
        x = p.parent_w - estimate.width();
    if (y + estimate.height() >= p.parent_h)
        y = p.parent_h - estimate.height();
    return {x, y};
}

void kiv_screen_popup::kill()
{
    m_killed = true;
    if (!PopupFrame.isNull())
        delete PopupFrame.data();
}

void kiv_screen_popup::place()
{
    if (PopupFrame.isNull() || m_window.isNull())
        return;
    // Placed at fractions of the window, rounded to the nearest pixel, so it follows resizes.
    const double x = m_relx * m_window->width(), y = m_rely * m_window->height();
    int px = int(x >= 0 ? x + 0.5 : x - 0.5), py = int(y >= 0 ? y + 0.5 : y - 0.5);
    // Keep a popup that is larger than its estimate inside the right and bottom edges.
    px = std::min(px, m_window->width() - PopupFrame->width());
    py = std::min(py, m_window->height() - PopupFrame->height());
    PopupFrame->move(px, py);
}

bool kiv_screen_popup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace kiv::ui
