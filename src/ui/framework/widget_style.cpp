// The application style sheet built from the colour and font tables.
#include "ui/framework/widget_style.hpp"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QWidget>

namespace kiv::ui {

namespace {

// Style name -> font of the styles that carry one. The font is given to the widget rather than
// written into the sheet, so that a font a screen sets on a widget of its own still wins.
QHash<QString, QFont> &styleFonts()
{
    static QHash<QString, QFont> fonts;
    return fonts;
}

} // namespace

void setStyleName(QWidget *widget, const QString &name)
{
    widget->setProperty(STYLE_PROPERTY, name);
    auto font = styleFonts().constFind(name);
    if (font != styleFonts().constEnd() && !widget->testAttribute(Qt::WA_SetFont)) {
        widget->setFont(*font);
        // Only a font the screen sets itself counts as explicit.
        widget->setAttribute(Qt::WA_SetFont, false);
    }
    // Re-evaluate the sheet for the new property value.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QString styleName(const QWidget *widget)
{
    return widget->property(STYLE_PROPERTY).toString();
}

QFont toQFont(const core::FontDescription &font)
{
    QFont f(QString::fromStdString(font.family));
    f.setPointSize(font.size);
    f.setBold(font.weight == "bold");
    f.setItalic(font.slant == "italic");
    f.setUnderline(font.underline);
    f.setStrikeOut(font.overstrike);
    return f;
}

namespace {

QString selector(const QString &kind, const QString &name)
{
    return QStringLiteral("%1[kivStyle=\"%2\"]").arg(kind, name);
}

} // namespace

QString WidgetStyle::buildSheet(const core::ColorPattern &colors, const core::FontPattern &fonts)
{
    QString sheet;
    for (const auto &c : colors) {
        auto font = fonts.find(c.area);
        if (font == fonts.end())
            continue; // areas without a font entry get no styles
        const QString area = QString::fromStdString(c.area);
        const QString colours = QStringLiteral("background-color: %1; color: %2;")
                                    .arg(QString::fromStdString(c.background), QString::fromStdString(c.foreground));
        sheet += selector(QStringLiteral("*"), area + QStringLiteral(".TFrame")) + QStringLiteral(" { ") + colours +
                 QStringLiteral(" }\n");
        sheet += selector(QStringLiteral("*"), area + QStringLiteral(".TLabel")) + QStringLiteral(" { ") + colours +
                 QStringLiteral(" }\n");
        // Image buttons look like labels: flat (raised for the top menu), sunken while pressed.
        const QString buttonLabel = area + QStringLiteral("_Button.TLabel");
        const QString relief = c.area == "TOP_MENU_AREA" ? QStringLiteral("border: 2px outset %1;").arg(QString::fromStdString(c.background))
                                                         : QStringLiteral("border: 2px solid transparent;");
        sheet += selector(QStringLiteral("*"), buttonLabel) + QStringLiteral(" { ") + colours +
                 QStringLiteral(" padding: 0px; ") + relief + QStringLiteral(" }\n");
        sheet += selector(QStringLiteral("*"), buttonLabel) + QStringLiteral(":pressed { border: 2px inset %1; }\n")
                     .arg(QString::fromStdString(c.background));
        sheet += selector(QStringLiteral("*"), buttonLabel) + QStringLiteral("[pressed=\"true\"] { border: 2px inset %1; }\n")
                     .arg(QString::fromStdString(c.background));
        sheet += selector(QStringLiteral("*"), area + QStringLiteral("_Button.TButton")) + QStringLiteral(" { ") +
                 colours + QStringLiteral(" }\n");
        sheet += selector(QStringLiteral("*"), area + QStringLiteral("_Entry.TEntry")) + QStringLiteral(" { ") +
                 colours + QStringLiteral(" padding: 0px; }\n");
    }
    sheet += QStringLiteral("*[kivStyle=\"Dialog.TFrame\"] { background-color: gray; }\n");
    sheet += QStringLiteral("*[kivStyle=\"IPList.Treeview\"] { background-color: whitesmoke; color: black; }\n");
    return sheet;
}

WidgetStyle::WidgetStyle(const core::ColorPattern &colors, const core::FontPattern &fonts)
    : m_sheet(buildSheet(colors, fonts))
{
    for (const auto &[area, font] : fonts)
        styleFonts().insert(QString::fromStdString(area) + QStringLiteral(".TLabel"), toQFont(font));
    if (qApp && qApp->styleSheet() != m_sheet)
        qApp->setStyleSheet(m_sheet);
}

} // namespace kiv::ui
