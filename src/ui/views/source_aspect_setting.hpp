// The source aspect the editor keeps windows to (16:9, 16:10, 4:3 or free): a setting of the
// user's, kept between runs in the user's settings, never in a layout file.
#pragma once

#include "core/source_aspect.hpp"

#include <QObject>
#include <QString>

#include <optional>

namespace kiv::views {

class SourceAspectSetting : public QObject {
    Q_OBJECT

public:
    // The one setting the editor's views share, read from the user's settings when first asked for.
    static SourceAspectSetting &shared();

    explicit SourceAspectSetting(QObject *parent = nullptr);

    core::SourceAspect aspect() const { return m_aspect; }
    // Width / height of the source, none for free.
    std::optional<double> value() const { return core::sourceAspectValue(m_aspect); }
    // Stores the choice in the user's settings; tells the views when it changed.
    void setAspect(core::SourceAspect aspect);
    // "16:9", … and "free" in the user's language.
    static QString displayText(core::SourceAspect aspect);

signals:
    void changed(kiv::core::SourceAspect aspect);

private:
    core::SourceAspect m_aspect = core::SourceAspect::Wide16x9;
};

} // namespace kiv::views
