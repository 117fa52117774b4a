// The source aspect setting.
#include "ui/views/source_aspect_setting.hpp"

#include <QCoreApplication>
#include <QSettings>

namespace kiv::views {

namespace {

const QString SETTINGS_KEY = QStringLiteral("editor/sourceAspect");

} // namespace

SourceAspectSetting &SourceAspectSetting::shared()
{
    static SourceAspectSetting *setting = new SourceAspectSetting(QCoreApplication::instance());
    return *setting;
}

SourceAspectSetting::SourceAspectSetting(QObject *parent) : QObject(parent)
{
    const QString stored = QSettings().value(SETTINGS_KEY).toString();
    if (const auto parsed = core::parseSourceAspect(stored.toStdString()))
        m_aspect = *parsed;
}

void SourceAspectSetting::setAspect(core::SourceAspect aspect)
{
    if (aspect == m_aspect)
        return;
    m_aspect = aspect;
    QSettings().setValue(SETTINGS_KEY, QString::fromStdString(core::sourceAspectText(aspect)));
    emit changed(aspect);
}

QString SourceAspectSetting::displayText(core::SourceAspect aspect)
{
    if (aspect == core::SourceAspect::Free)
        return tr("Free");
    return QString::fromStdString(core::sourceAspectText(aspect));
}

} // namespace kiv::views
