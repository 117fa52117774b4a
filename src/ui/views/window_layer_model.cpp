// The layer list's rows, read from the document.
#include "ui/views/window_layer_model.hpp"

#include "core/layer_row_text.hpp"
#include "core/layout_titles.hpp"
#include "core/source_aspect.hpp"
#include "editing/layout_document.hpp"
#include "ui/views/name_text_reason.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace kiv::views {

// Shows a document's windows as a table, one row for each window, with only the label open to
// editing. It keeps the row count but no copy of the windows: data reads the document at every
// call. A change in the document either resets the model or widens a range of rows, which a timer
// then announces in one signal. An edited label is checked and passed on by signal, not written
// here, so it shows only once the document itself has changed.
WindowLayerModel::WindowLayerModel(const editing::LayoutDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document), m_rows(document.windowCount())
{
    connect(&document, &editing::LayoutDocument::changed, this, &WindowLayerModel::onDocumentChanged);
    // The editor may end its document before the list that shows it: from then on the list is
    // empty and reads nothing of it.
    connect(&document, &QObject::destroyed, this, [this] {
        beginResetModel();
        // destroyed is sent from QObject's destructor, when the LayoutDocument part no longer
        // exists. data and setData test this flag before they touch m_document.
        m_documentGone = true;
        m_rows = 0;
        endResetModel();
    });
    m_tellTimer.setSingleShot(true);
    // An interval of zero fires when control returns to the event loop, so several changes made in
    // one go are told together.
    m_tellTimer.setInterval(0);
    connect(&m_tellTimer, &QTimer::timeout, this, &WindowLayerModel::tellChangedRows);
    // Another source aspect marks other rows.
    connect(&SourceAspectSetting::shared(), &SourceAspectSetting::changed, this, [this] {
        // Without rows the last index would be for row -1, which is not a valid one.
        if (m_rows > 0)
            emit dataChanged(index(0, ASPECT_COLUMN), index(m_rows - 1, ASPECT_COLUMN));
    });
}

int WindowLayerModel::rowCount(const QModelIndex &parent) const
{
    // The cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows;
}

int WindowLayerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant WindowLayerModel::data(const QModelIndex &index, int role) const
{
    if (m_documentGone || !index.isValid() || !m_document.validIndex(index.row()) || index.column() >= COLUMN_COUNT)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // Has to come before the DisplayRole test further down, which would answer both of these roles
    // with nothing.
    if (index.column() == ASPECT_COLUMN && (role == Qt::ForegroundRole || role == Qt::ToolTipRole))
        return aspectMark(index.row(), role);
    if (index.column() == LABEL_COLUMN) {
        const std::string &label = m_document.windows()[std::size_t(index.row())].label;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(label);
        // A label longer than the cell shows whole in its tooltip.
        if (role == Qt::ToolTipRole && !label.empty())
            return QString::fromStdString(label);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const core::LayerRowText row = core::layerRowText(index.row(), m_document.windows()[std::size_t(index.row())],
                                                      m_document.referenceSize());
    // The label column has returned above; the other columns pick their text here, in the order of
    // the headings in headerData.
    const std::string *columns[LABEL_COLUMN] = {&row.window, &row.size, &row.aspect, &row.coordinate};
    return QString::fromStdString(*columns[index.column()]);
}

QVariant WindowLayerModel::aspectMark(int row, int role) const
{
    const SourceAspectSetting &setting = SourceAspectSetting::shared();
    const core::WindowRatio &window = m_document.windows()[std::size_t(row)];
    // An empty answer leaves the cell with the view's usual colour and no tooltip.
    if (!core::offAspect(window, m_document.referenceSize(), setting.aspect()))
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(QColor(QRgb(OFF_ASPECT_COLOUR)));
    const auto shape = core::windowAspect(window, m_document.referenceSize());
    const QString source = SourceAspectSetting::displayText(setting.aspect());
    if (!shape)
        return tr("This window has no height: the receiver cannot show a %1 source in it.").arg(source);
    // The setting has no value for a free source, so this line relies on offAspect being false for
    // it. Against a 16:9 source a window of 2.00 gives 1.125 and counts as wider; one of 4:3 gives
    // 0.75 and counts as taller.
    const double ratio = *shape / *setting.value();
    return (ratio > 1 ? tr("%1:1 is wider than the %2 source: the receiver shows the picture with bars at the "
                           "sides, or stretched across.")
                      : tr("%1:1 is taller than the %2 source: the receiver shows the picture with bars above and "
                           "below, or stretched down."))
        .arg(QString::number(*shape, 'f', 2), source);
}

QVariant WindowLayerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    // The macro only marks the texts for translation; tr looks them up at each call, so the static
    // array holds no translated text.
    static const char *const headings[COLUMN_COUNT] = {QT_TR_NOOP("Window"), QT_TR_NOOP("Size"),
                                                       QT_TR_NOOP("Aspect ratio : Size ratio"), QT_TR_NOOP("Coordinate"),
                                                       QT_TR_NOOP("Label")};
    return tr(headings[section]);
}

Qt::ItemFlags WindowLayerModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == LABEL_COLUMN)
        f |= Qt::ItemIsEditable;
    return f;
}

bool WindowLayerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_documentGone || role != Qt::EditRole || index.column() != LABEL_COLUMN || !m_document.validIndex(index.row()))
        return false;
    const QString typed = value.toString();
    const std::string text = typed.toStdString();
    // Closing the cell's editor without a change is not an edit and sends no signal.
    if (text == m_document.windows()[std::size_t(index.row())].label)
        return false;
    if (const auto problem = core::labelProblem(text)) {
        emit labelRefused(index.row(), NameTextReason::label(*problem));
        return false;
    }
    // The receiver makes the edit. No dataChanged is sent here, as the document's own changed
    // signal brings the row up to date.
    emit labelEdited(index.row(), typed);
    return true;
}

void WindowLayerModel::onDocumentChanged(const editing::LayoutChange &change)
{
    // A new count or a new monitor changes every row; otherwise only the windows that moved.
    if (change.touchesEverything() || m_rows != m_document.windowCount()) {
        // The reset makes the views read every row again, so a range still waiting is dropped
        // along with its timer.
        m_tellTimer.stop();
        m_firstChanged = m_lastChanged = -1;
        beginResetModel();
        m_rows = m_document.windowCount();
        endResetModel();
        return;
    }
    for (int row : change.windows) {
        // -1 means that no row is waiting. Changes to row 5 and then row 2 give the range 2 to 5;
        // rows 3 and 4 are told as well, which costs a repaint but does no harm.
        m_firstChanged = m_firstChanged < 0 ? row : std::min(m_firstChanged, row);
        m_lastChanged = std::max(m_lastChanged, row);
    }
    if (m_firstChanged >= 0)
        m_tellTimer.start();
}

void WindowLayerModel::tellChangedRows()
{
    const int first = m_firstChanged;
    // If the document went away while the timer was running, m_rows is 0, last becomes -1 and
    // nothing is sent.
    const int last = std::min(m_lastChanged, m_rows - 1);
    // Cleared before the signal goes out, so a change made by one of its receivers starts a new
    // range.
    m_firstChanged = m_lastChanged = -1;
    if (first >= 0 && first <= last)
        emit dataChanged(index(first, 0), index(last, COLUMN_COUNT - 1));
}

} // namespace kiv::views
