// The layout editor's side panel.
#include "ui/views/layer_panel.hpp"

#include "core/control_row.hpp"
#include "editing/layout_document.hpp"
#include "ui/framework/text_fit.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"
#include "ui/views/window_number_dialog.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

namespace kiv::views {

namespace {

// New and Trash, and the list, start this far into the panel.
constexpr int BUTTON_FRAME_X = 40;
// The Up / Down row: the label, then the buttons after its written width.
constexpr int REPLACE_LABEL_X = 10;
constexpr int REPLACE_LABEL_WIDTH = 160;


} // namespace

LayerPanel::LayerPanel(CustomLayoutEditor &editor, QWidget *area) : QObject(&editor), m_editor(editor)
{
    const int t = editor.dims().titleAreaHeight;
    const int b = editor.dims().ctrlButtonSize;
    auto &widgets = editor.widgets;
    QFrame *panel = CustomLayoutEditor::plainFrame(area, "ParamFrame", "LAYOUT_PARAM_AREA.TFrame");
    widgets["ParamFrame"] = panel;

    QFrame *strip = CustomLayoutEditor::plainFrame(panel, "LayerTitleFrame", "DEV_TITLE_AREA.TFrame");
    widgets["LayerTitleFrame"] = strip;
    QLabel *title = editor.label(strip, "LabelWindowLayer", tr("Window Layer"), "DEV_TITLE_AREA.TLabel", 0);
    title->ensurePolished();
    title->adjustSize();
    // Where the title's line is taller than the strip allows at its written y, its letters are
    // centred in the strip instead.
    title->move(20, (t - b) / 2 + title->height() <= t ? (t - b) / 2 : ui::centredLettersY(title, t));

    QFrame *layer = CustomLayoutEditor::plainFrame(panel, "LayerFrame", "LAYOUT_PARAM_AREA.TFrame");
    widgets["LayerFrame"] = layer;

    QFrame *buttons = CustomLayoutEditor::plainFrame(layer, "ButtonFrame", "LAYOUT_PARAM_AREA.TFrame");
    widgets["ButtonFrame"] = buttons;
    const std::string style = "LAYOUT_PARAM_AREA_Button.TLabel";
    QPushButton *add = editor.imageButton(buttons, "ButtonWindowNew", editor.btnImage["icon_new"], style,
                                          tr("Add a new window"), EditorCommand::NewWindow);
    QPushButton *trash = editor.imageButton(buttons, "ButtonWindowTrash", editor.btnImage["icon_trash"], style,
                                            tr("Delete the selected windows"), EditorCommand::DeleteWindows);
    add->move(0, (t - add->height()) / 2);
    trash->move(add->width(), (t - trash->height()) / 2);
    buttons->setGeometry(BUTTON_FRAME_X, 0, add->width() + trash->width(), t);

    QFrame *list = CustomLayoutEditor::plainFrame(layer, "TreeViewFrame", "LAYOUT_PARAM_AREA.TFrame");
    widgets["TreeViewFrame"] = list;
    m_tree = new WindowLayerTree(list);
    // The rows read in the panel's own font, not the toolkit's smaller default; one point below
    // the panel's labels keeps the four columns within the panel.
    CustomLayoutEditor::setFontSize(m_tree, editor.dims().layoutInfoParameterFont - 1);
    auto *grid = new QGridLayout(list);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_tree, 0, 0);
    widgets["TreeviewWindowLayer"] = m_tree;
    connect(m_tree, &WindowLayerTree::rowsChosen, this, &LayerPanel::chooseRows);
    connect(m_tree, &WindowLayerTree::rowOpened, this, &LayerPanel::openRow);
    connect(m_tree, &WindowLayerTree::labelEdited, this, &LayerPanel::setLabel);
    connect(m_tree, &WindowLayerTree::labelRefused, this, [this](int row, const QString &reason) {
        // Said where the user typed; the cell keeps the label it had.
        const QRect cell = m_tree->visualRect(m_tree->model()->index(row, WindowLayerTree::LABEL_COLUMN));
        QToolTip::showText(m_tree->viewport()->mapToGlobal(cell.bottomLeft()), reason, m_tree->viewport(), cell);
    });

    QFrame *replace = CustomLayoutEditor::plainFrame(layer, "ReplaceFrame", "LAYOUT_PARAM_AREA.TFrame");
    widgets["ReplaceFrame"] = replace;
    // Up and Down are named by their actions, as every command button is.
    editor.imageButton(replace, "ButtonUp", editor.replaceButtonImage["Up"], style, tr("Move up a layer"),
                       EditorCommand::RaiseWindow);
    editor.imageButton(replace, "ButtonDown", editor.replaceButtonImage["Down"], style, tr("Move down a layer"),
                       EditorCommand::LowerWindow);
    editor.label(replace, "LabelReplace", tr("Layer replacement"), "LAYOUT_PARAM_AREA.TLabel",
                 editor.dims().layoutInfoParameterFont);
    placeReplaceRow();
}

void LayerPanel::placeReplaceRow()
{
    auto *text = qobject_cast<QLabel *>(m_editor.widget("LabelReplace"));
    QWidget *up = m_editor.widget("ButtonUp");
    QWidget *down = m_editor.widget("ButtonDown");
    const core::RowControl row[] = {{REPLACE_LABEL_X, ui::labelRoom(text, {text->text()})},
                                    {REPLACE_LABEL_X + REPLACE_LABEL_WIDTH, up->width()},
                                    {REPLACE_LABEL_X + REPLACE_LABEL_WIDTH + up->width(), down->width()}};
    const std::vector<int> xs = core::placeRow(row);
    const int rowHeight = std::max(up->height(), text->height());
    text->move(xs[0], (rowHeight - text->height()) / 2);
    up->move(xs[1], (rowHeight - up->height()) / 2);
    down->move(xs[2], (rowHeight - down->height()) / 2);
    m_editor.widget("ReplaceFrame")->resize(down->x() + down->width(), rowHeight);
}

void LayerPanel::chooseRows()
{
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    const QList<int> rows = m_tree->selectedRows();
    if (rows.isEmpty()) {
        // The list never shows less than the canvas: a click on its empty part or a Ctrl+click on
        // the only selected row keeps the selected windows' rows.
        canvas->showSelectionInList();
        return;
    }
    // Row k lists window k.
    const core::WindowSelection chosen(rows.begin(), rows.end());
    if (chosen.size() == 1)
        canvas->selectWindow(chosen.front());
    else
        canvas->setSelection(chosen);
    m_editor.updateSelectionCommands();
}

void LayerPanel::openRow(int row)
{
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    // Row k lists window k.
    const int index = row;
    const editing::LayoutDocument &document = canvas->document();
    if (!document.validIndex(index))
        return;
    canvas->selectWindow(index);
    const auto typed = WindowNumberDialog::ask(&m_editor, index, document.windows()[std::size_t(index)],
                                               document.referenceSize());
    if (!typed)
        return;
    core::WindowList windows = document.windows();
    windows[std::size_t(index)] = *typed;
    canvas->controller().applyWindows(tr("Window size and place"), std::move(windows), {index});
}

void LayerPanel::setLabel(int row, const QString &label)
{
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    const editing::LayoutDocument &document = canvas->document();
    if (!document.validIndex(row))
        return;
    core::WindowList windows = document.windows();
    windows[std::size_t(row)].label = label.toStdString();
    canvas->controller().applyWindows(tr("Window label"), std::move(windows), document.selection());
}

} // namespace kiv::views
