// Refusal reasons of typed titles and labels.
#include "ui/views/name_text_reason.hpp"

namespace kiv::views {

// Turns the problem found in a typed title or label into one translated sentence for the user; the
// two methods differ only in their wording and in the length limit they quote.
QString NameTextReason::label(core::NameTextProblem problem)
{
    switch (problem) {
    case core::NameTextProblem::TooLong:
        return tr("A label has at most %1 characters.").arg(core::kLabelMaxLength);
    case core::NameTextProblem::ControlCharacter:
        return tr("A label cannot hold control characters such as tabs or line breaks.");
    case core::NameTextProblem::NotUtf8:
        break;
    }
    // Reached by NotUtf8 through its break, and by a value that matches no case, so there is a
    // sentence for those too.
    return tr("The label is not valid text.");
}

QString NameTextReason::title(core::NameTextProblem problem)
{
    switch (problem) {
    case core::NameTextProblem::TooLong:
        return tr("A title has at most %1 characters.").arg(core::kTitleMaxLength);
    case core::NameTextProblem::ControlCharacter:
        return tr("A title cannot hold control characters such as tabs or line breaks.");
    case core::NameTextProblem::NotUtf8:
        break;
    }
    return tr("The title is not valid text.");
}

} // namespace kiv::views
