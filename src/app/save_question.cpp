// The save question for a collection with check errors.
#include "app/save_question.hpp"

#include "core/layout_checks.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/screen_layout.hpp"

#include <QCoreApplication>
#include <QStringList>

#include <set>

namespace kiv::app {

namespace {

// Runs the layout checks over the collection and, when some layouts have error findings, asks one
// Yes/No question that names them. The class only supplies the texts, giving tr() the context
// SaveQuestion to look them up in.
class SaveQuestion {
    Q_DECLARE_TR_FUNCTIONS(SaveQuestion)

public:
    // The numbers come out ascending, as the set orders them: {5, 2} reads "Layouts 2, 5 have
    // errors".
    static QString message(const std::set<long long> &layouts)
    {
        QStringList numbers;
        for (long long n : layouts)
            numbers << QString::number(n);
        return tr("Layouts %1 have errors: a receiver would show them wrong (see the badges on their cards).\n"
                  "Save anyway?")
            .arg(numbers.join(QStringLiteral(", ")));
    }
    static QString title() { return tr("Layout checks"); }
};

} // namespace

// A null screen is allowed: the box then has no parent and takes the standard size.
bool confirmSaveWithErrors(ui::ScreenLayout *screen, const core::CustomLayoutList &layouts, core::SourceAspect aspect)
{
    const auto findings = core::checkCollection(layouts, aspect);
    // A set, so a layout with several errors is named once.
    std::set<long long> withErrors;
    // Findings below Error never hold up a save.
    for (const auto &f : findings)
        if (f.severity == core::FindingSeverity::Error)
            withErrors.insert(f.layout);
    if (withErrors.empty())
        return true;
    // Yes saves anyway, No cancels the save.
    ui::MessageBoxDialog box(screen ? screen->dialog.data() : nullptr, ui::MessageBoxDialog::Icon::Warning,
                             SaveQuestion::title(), SaveQuestion::message(withErrors),
                             ui::MessageBoxDialog::Buttons::YesNo,
                             core::normalizeSizeMode(screen ? screen->screenSizeMode : std::string(core::STANDARD_SIZE)));
    return box.ask() == ui::MessageBoxDialog::Answer::Yes; // No is the default
}

} // namespace kiv::app
