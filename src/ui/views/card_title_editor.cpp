// The card list's in-place title box.
#include "ui/views/card_title_editor.hpp"

#include "core/layout_titles.hpp"
#include "ui/views/name_text_reason.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace kiv::views {

// Lets the user edit one card's title in a line edit laid over the card list's viewport. begin()
// stores the card and opens the box, eventFilter() turns Enter, Escape and loss of focus into
// commit() or cancel(), and a text that passes core::titleProblem leaves through the committed
// signal with the stored card. A refused text keeps the box open with the reason label under it.
// m_closing is set while the box is being hidden, so a FocusOut sent by the hiding cannot commit
// again.
CardTitleEditor::CardTitleEditor(QWidget *viewport) : QObject(viewport)
{
    m_edit = new QLineEdit(viewport);
    m_edit->setObjectName(QStringLiteral("CardTitleEdit"));
    m_edit->setAccessibleName(tr("Layout title"));
    m_edit->setToolTip(tr("The layout's title: Enter keeps it, Escape drops the change"));
    m_edit->setPlaceholderText(tr("Title"));
    m_edit->hide();
    m_edit->installEventFilter(this);
    m_problem = new QLabel(viewport);
    m_problem->setObjectName(QStringLiteral("CardTitleProblem"));
    m_problem->setAutoFillBackground(true);
    m_problem->setWordWrap(true);
    m_problem->hide();
    connect(m_edit, &QLineEdit::textEdited, m_problem, &QWidget::hide);
}

void CardTitleEditor::begin(long long card, const QRect &captionRect, const QString &title)
{
    m_card = card;
    m_edit->setGeometry(captionRect);
    m_edit->setText(title);
    m_edit->selectAll();
    m_problem->hide();
    m_problem->clear();
    m_edit->show();
    m_edit->raise();
    m_edit->setFocus(Qt::OtherFocusReason);
}

bool CardTitleEditor::isEditing() const
{
    return m_edit && m_edit->isVisible();
}

QString CardTitleEditor::problem() const
{
    return m_problem ? m_problem->text() : QString();
}

void CardTitleEditor::commit()
{
    if (!isEditing() || m_closing)
        return;
    const QString text = m_edit->text();
    const QByteArray utf8 = text.toUtf8();
    // The check works on UTF-8 bytes, and the view points into utf8, which must outlive the call.
    if (const auto problem = core::titleProblem(std::string_view(utf8.constData(), std::size_t(utf8.size())))) {
        m_problem->setText(NameTextReason::title(*problem));
        // bottom() is y + height - 1, so a box at y 100 and 24 high puts the label at 124; a 180
        // wide box still gets a 240 wide label.
        m_problem->setGeometry(m_edit->x(), m_edit->geometry().bottom() + 1, std::max(m_edit->width(), 240), 36);
        m_problem->show();
        m_problem->raise();
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QScopedValueRollback<bool> closing(m_closing, true);
    m_problem->clear();
    m_edit->hide();
    m_problem->hide();
    emit committed(m_card, text);
}

void CardTitleEditor::cancel()
{
    const QScopedValueRollback<bool> closing(m_closing, true);
    m_edit->hide();
    m_problem->hide();
}

bool CardTitleEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            // The keys end here: the card list under the box would open the layout on Return.
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Escape:
                cancel();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                commit();
                return true;
            default:
                break;
            }
        }
        // While a reason is showing, leaving the box commits nothing; typing hides the label, and
        // the next loss of focus checks the text again.
        if (event->type() == QEvent::FocusOut && isEditing() && !m_closing && m_problem->isHidden())
            commit();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kiv::views
