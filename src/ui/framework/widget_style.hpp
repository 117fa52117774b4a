// Named widget styles: the colour and font tables turned into one application style sheet whose
// selectors match the style name a widget carries in its "kivStyle" property.
#pragma once

#include "core/screen_tables.hpp"

#include <QFont>
#include <QString>

class QWidget;

namespace kiv::ui {

inline constexpr char STYLE_PROPERTY[] = "kivStyle";

// Gives a widget a style name such as "LAYOUT_EDITOR_AREA_Button.TLabel"; a name the sheet does
// not define matches nothing, and the widget keeps Qt's default look.
void setStyleName(QWidget *widget, const QString &styleName);
QString styleName(const QWidget *widget);

// A QFont for a six-part font description.
QFont toQFont(const core::FontDescription &font);

class WidgetStyle {
public:
    // Builds the sheet and installs it on the application (the sheet is global to the toolkit,
    // so building it twice with the same tables changes nothing).
    WidgetStyle(const core::ColorPattern &colors, const core::FontPattern &fonts);
    const QString &getStyle() const { return m_sheet; }

    static QString buildSheet(const core::ColorPattern &colors, const core::FontPattern &fonts);

private:
    QString m_sheet;
};

} // namespace kiv::ui
