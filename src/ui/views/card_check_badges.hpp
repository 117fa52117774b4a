// The check badges of the card list: on each card whose layout has errors or warnings, a red pill
// with the count of errors and an amber one with the count of warnings, in the card's upper right
// corner; the tooltip over a badge lists the findings.
#pragma once

#include "core/layout_checks.hpp"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::views {

class CardDrawer;

class CardCheckBadges : public QObject {
    Q_OBJECT

public:
    static inline const QString BADGE_TAG = QStringLiteral("CHECK_BADGE");
    static inline const QString ERROR_COLOUR = QStringLiteral("#C00000");
    static inline const QString WARNING_COLOUR = QStringLiteral("#E08A00");

    CardCheckBadges(ui::TaggedCanvas *canvas, const CardDrawer &drawer, QObject *parent = nullptr);

    // Forgets every badge (the card canvas was cleared).
    void clear();
    // Draws card `card`'s badge for `findings` (its layout's); nothing without errors or warnings.
    void draw(long long card, const std::vector<core::LayoutFinding> &findings, const core::CanvasSize &canvas,
              core::SourceAspect aspect);
    // The tooltip of the badge under a point of the canvas widget; empty off every badge.
    QString tooltipAt(QPointF widgetPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ui::TaggedCanvas> m_canvas;
    const CardDrawer &m_drawer;
    std::map<long long, QString> m_tips;
};

} // namespace kiv::views
