// The layout collection behind the card list: its layouts, its selection, its undo stack and its
// file. Every change of the layouts is a command whose redo() puts it in place; opening a file is
// not a change but a new start, with the file's paths and a new, empty history.
#pragma once

#include "core/layout_collection.hpp"
#include "editing/collection_edit_command.hpp"
#include "editing/collection_file.hpp"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <string_view>

namespace kiv::editing {

class CollectionDocument : public QObject {
    Q_OBJECT

public:
    explicit CollectionDocument(QObject *parent = nullptr);

    const core::LayoutCollection &collection() const { return m_collection; }
    const core::CustomLayoutList &layouts() const { return m_collection.layouts(); }
    const std::vector<core::ListedLayout> &listed() const { return m_collection.listed(); }
    // Card numbers (positions in the list, from 1), in the order they were picked.
    const std::vector<long long> &selection() const { return m_collection.selection(); }
    QUndoStack *undoStack() { return &m_undoStack; }
    CollectionSnapshot snapshot() const { return {m_collection.layouts(), m_collection.selection()}; }

    // --- the file ---
    const CollectionFile &file() const { return m_file; }
    // Starts the document afresh with `layouts` from `file` and an empty history; the filter
    // stays. `saved` false marks the layouts as unsaved work (a collection restored after a crash).
    void open(core::CustomLayoutList layouts, CollectionFile file, bool saved = true);
    // Save wrote the present layouts to `file`: it is the document's file from now on.
    void markSaved(CollectionFile file);
    // The layouts differ from what was last opened or saved. An empty collection has nothing to
    // save: the program never writes one.
    bool isModified() const;
    // The edit-data file's name, or empty before the first save.
    QString fileName() const;

    // --- the selection: shown, not recorded ---
    void select(std::vector<long long> cards);

    // --- commands of the card list ---
    // The first selected listed layout, to open in the editor.
    std::optional<core::CardTarget> layoutToOpen() const { return m_collection.openSelected(); }
    // A new layout is started: its blank card is selected (none while one is made, or at the limit).
    std::optional<core::NewLayoutStart> startNewLayout();
    bool makingNewLayout() const { return m_collection.makingNewLayout(); }
    // Leaves the editor without storing: a new layout being made is dropped.
    void cancelLayout();
    void copySelected();
    void deleteSelected();
    // The layouts of a package appended after the present ones; the selection stays.
    void importLayouts(core::CustomLayoutList withImported);
    // Stores the edited layout under the selected card, as "Add layout" or "Change layout".
    void decide(const core::DecisionRecord &record);
    // Gives the layout of card `card` the title `title` as one step "Rename layout" (an empty title
    // removes it). The caller has checked the text (core::titleProblem).
    void setTitle(long long card, const QString &title);
    void setDivisionFilter(std::optional<std::string_view> division);
    void setNameFilter(std::string_view text);

    // The collection and selection of a snapshot (the commands' undo and redo).
    void restore(const CollectionSnapshot &snapshot);

signals:
    // The listed layouts were built anew (layouts added, removed or changed, or the filter).
    void listChanged();
    void selectionChanged();
    // The document's file changed (opened, saved under a new name).
    void fileChanged();
    // isModified() may have changed.
    void modifiedChanged();

private:
    // A change of the layouts as one step named `text`; one that leaves them as they were records
    // nothing (the list is still shown anew).
    void edit(const QString &text, const std::function<void(core::LayoutCollection &)> &change);

    core::LayoutCollection m_collection;
    QUndoStack m_undoStack;
    CollectionFile m_file;
};

} // namespace kiv::editing
