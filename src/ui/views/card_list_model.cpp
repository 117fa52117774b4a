// The card list's item model.
#include "ui/views/card_list_model.hpp"

#include "core/card_face.hpp"
#include "editing/collection_document.hpp"
#include "ui/views/card_texts.hpp"

#include <QSize>

#include <unordered_map>

namespace kiv::views {

// Serves one row per listed layout, reading texts and sizes from the document at each data() call,
// while the check findings are cached by row in m_findings. check() refills that cache on
// construction, in reset() after the document's listChanged, and when setSourceAspect() gets a
// different aspect. Card numbers are the row plus one and differ from the number a layout is
// stored under. The document is held by reference, so it has to outlive the model.
CardListModel::CardListModel(const editing::CollectionDocument &document, core::SourceAspect aspect, QObject *parent)
    : QAbstractListModel(parent), m_document(document), m_aspect(aspect)
{
    connect(&document, &editing::CollectionDocument::listChanged, this, &CardListModel::reset);
    check();
}

void CardListModel::reset()
{
    // The cache is refilled inside the reset, so whoever answers modelReset by asking for counts
    // gets findings that match the new rows.
    beginResetModel();
    check();
    endResetModel();
}

void CardListModel::check()
{
    const auto &listed = m_document.listed();
    // Each row starts with an empty list, which drops the old findings and keeps m_findings as
    // long as the list.
    m_findings.assign(listed.size(), {});
    if (listed.empty())
        return;
    std::unordered_map<long long, std::size_t> rowOf;
    rowOf.reserve(listed.size());
    for (std::size_t row = 0; row < listed.size(); ++row)
        rowOf.emplace(listed[row].number, row);
    // Findings name a layout by its stored number, which rowOf turns into a row. With layouts 3
    // and 7 listed, a finding for 7 lands in row 1, and one for an unlisted 5 is dropped.
    for (core::LayoutFinding &finding : core::checkCollection(m_document.layouts(), m_aspect))
        if (const auto at = rowOf.find(finding.layout); at != rowOf.end())
            m_findings[at->second].push_back(std::move(finding));
}

void CardListModel::setSourceAspect(core::SourceAspect aspect)
{
    if (aspect == m_aspect)
        return;
    m_aspect = aspect;
    check();
    // An empty list has no first or last index to report. Only the count roles are named, since no
    // other role in data() depends on the aspect.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ErrorCountRole, WarningCountRole, NoteCountRole});
}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : int(m_document.listed().size());
}

const std::vector<core::LayoutFinding> &CardListModel::findings(int row) const
{
    // Shared empty result, so a row out of range can still return a reference. A reference into
    // m_findings lasts only until the next check().
    static const std::vector<core::LayoutFinding> none;
    return row >= 0 && std::size_t(row) < m_findings.size() ? m_findings[std::size_t(row)] : none;
}

QModelIndex CardListModel::indexOfCard(long long card) const
{
    // Card 1 is row 0. The range is tested as long long, before the cast to int could cut a large
    // number.
    return card >= 1 && card <= rowCount() ? index(int(card - 1)) : QModelIndex();
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const core::ListedLayout &listed = m_document.listed()[std::size_t(index.row())];
    const core::CustomLayout *record = listed.record.get();
    // A lambda, so the findings are counted only when one of the three count roles is asked for.
    const auto counts = [&] { return core::countFindings(findings(index.row())); };
    switch (role) {
    case Qt::DisplayRole:
        return CardTexts::caption(listed).title;
    case Qt::ToolTipRole:
        return CardTexts::tooltip(listed);
    case Qt::AccessibleTextRole:
        return CardTexts::accessibleName(listed);
    case CardNumberRole:
        return qlonglong(index.row() + 1);
    case LayoutNumberRole:
        return qlonglong(listed.number);
    case NameRole:
        return record && record->name ? QString::fromStdString(*record->name) : QString();
    case TitleRole:
        return record && record->title ? QString::fromStdString(*record->title) : QString();
    case CanvasSizeRole: {
        const core::CanvasSize size = record ? core::cardCanvasSize(*record) : core::CanvasSize{};
        return QSize(int(size.width), int(size.height));
    }
    case WindowCountRole:
        return qlonglong(record && record->windows() ? record->windows()->size() : 0);
    case ErrorCountRole:
        return counts().errors;
    case WarningCountRole:
        return counts().warnings;
    case NoteCountRole:
        return counts().notes;
    default:
        return {};
    }
}

QHash<int, QByteArray> CardListModel::roleNames() const
{
    // Starts from the base class's names, so the standard roles stay reachable by name beside the
    // card's own.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(CardNumberRole, QByteArrayLiteral("cardNumber"));
    names.insert(LayoutNumberRole, QByteArrayLiteral("layoutNumber"));
    names.insert(NameRole, QByteArrayLiteral("name"));
    names.insert(TitleRole, QByteArrayLiteral("title"));
    names.insert(CanvasSizeRole, QByteArrayLiteral("canvasSize"));
    names.insert(WindowCountRole, QByteArrayLiteral("windowCount"));
    names.insert(ErrorCountRole, QByteArrayLiteral("errors"));
    names.insert(WarningCountRole, QByteArrayLiteral("warnings"));
    names.insert(NoteCountRole, QByteArrayLiteral("notes"));
    return names;
}

} // namespace kiv::views
