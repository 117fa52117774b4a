// CustomLayoutEditor: the custom layout editor view: title bar with Decision and Cancel,
// parameter bar with the reference resolution, and the editing area with the canvas, the display
// options and the window layer panel; hands the edited layout back to its owner.
#pragma once

#include "core/control_row.hpp"
#include "core/custom_layout.hpp"
#include "core/editor_view_options.hpp"
#include "editing/layout_document.hpp"
#include "core/editor_window_commands.hpp"
#include "ui/framework/work_area.hpp"
#include "ui/views/editor_actions.hpp"
#include "ui/views/view_owner.hpp"

#include <QPixmap>
#include <QPointer>
#include <QPoint>
#include <QRect>

#include <map>
#include <memory>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QUndoStack;

namespace kiv::ui {
class TaggedCanvas;
class TooltipController;
} // namespace kiv::ui

namespace kiv::views {

class CustomLayoutEditorCanvas;
class ReferenceSizeBar;
class LayerPanel;
class DisplayOptionsBar;
class PlacingHint;
class TemplateMenu;
class WindowLayerTree;
class SourceAspectBar;
class LayoutChecksPanel;

// Where the editing area's frames go for an area of W x H pixels, and the layer panel's list
// height L and replacement-frame offset R.
struct EditorMap {
    QRect editorFrame;
    QRect guideFrame;
    QRect paramFrame;
    int L = 0;
    int R = 0;
};

class ArrangeMenu;
class GridDialog;

class CustomLayoutEditor : public ui::WorkArea {
    Q_OBJECT
public:
    static constexpr int LIMIT_WINDOW_NUM = core::LIMIT_WINDOW_NUM;

    // The bar's caption of layout `number`: "Custom Layout No.5".
    static QString layoutNumberText(long long number) { return tr("Custom Layout No.%1").arg(number); }
    // The header of a titled layout: "Custom Layout No.3 — Lobby main wall".
    static QString layoutHeaderText(long long number, const QString &title)
    {
        return tr("%1 — %2").arg(layoutNumberText(number), title);
    }

    // Builds the styles, the images and the empty widget table, and takes the main window's left
    // button away from the owner (as unbind). The owner then calls createScreen, placeInFrame
    // and rebind.
    CustomLayoutEditor(ViewOwner &owner, const ui::AreaFrame &parentFrame,
                             const std::string &screenSizeMode = core::STANDARD_SIZE, bool isMvLayoutTool = true,
                             std::shared_ptr<log::Logger> logger = nullptr, QObject *parent = nullptr);
    ~CustomLayoutEditor() override;

    void describeAreas() override;
    void placeWidgets() override;
    void replaceWidgets() override;

    // Opens layout `number` (null: a new layout). Called only in the reset state.
    void setLayout(long long number, const core::CustomLayout *layout);
    // The title strip's text: the layout's number and title for a titled layout, else the
    // editor's name. Elided before the OK button; the whole text is its tooltip.
    void showLayoutHeader(long long number, const QString &title);
    void unbind();
    void rebind();

    // The editing area's map for its present size; the same for any size.
    EditorMap editorMap() const;
    static EditorMap editorMap(int W, int H, int titleHeight);
    // (L, R): the layer list's height and the replacement frame's offset in the layer frame.
    std::pair<int, int> treeViewFramePlace() const;

    // --- handlers (buttons act on the release of the left button over them) ---
    // Stores the layout; one without windows asks first whether to drop it.
    void onButtonDecisionClicked();
    // With changes, asks first whether to discard them.
    void onButtonCancelClicked();
    // Back to the card list, the edits dropped, without a question.
    void leaveWithoutSaving();
    // Back to the card list with the open layout gone (an opened one deleted, undoably).
    void dropLayout();
    void onButtonParamDecisionClicked();
    void onButtonWindowNewClicked();
    void onButtonWindowTrashClicked();
    void onButtonUpClicked() { replaceWindowLayer(core::LayerMove::Up); }
    void onButtonDownClicked() { replaceWindowLayer(core::LayerMove::Down); }
    void replaceWindowLayer(core::LayerMove mode);
    // The template button opens the template menu under it.
    void onButtonWindowTemplateClicked();
    // Replaces the windows with template `index`, after asking when the layout has windows.
    void onTemplateMenuSelected(int index);
    // Opens the grid dialog; its Place replaces the windows as one step.
    void openGridDialog();
    // Merges the selected windows (one step), or says why it cannot.
    void mergeSelectedWindows();
    void onButtonWindowArrangeClicked();
    // Runs command `index` of the arrange table on the selected windows: one undo step.
    void onArrangeMenuSelected(int index);
    // Up and Down act on one window: off while several are selected; the arrange commands follow
    // the number selected.
    void updateSelectionCommands();

    // --- refreshers ---

    CustomLayoutEditorCanvas *editorCanvas() const { return m_editor.get(); }
    // The window commands, shared by their buttons and their keys.
    EditorActions *editorActions() const { return m_actions; }
    void runCommand(EditorCommand command);
    // The box that says a layout holds at most 32 windows; waits for its answer.
    void showWindowLimit();
    // The history of the layout being edited; opening a layout, Decision and Cancel end it.
    QUndoStack *undoStack() const { return m_document->undoStack(); }
    editing::LayoutDocument *document() const { return m_document; }
    WindowLayerTree *layerTree() const;
    TemplateMenu *templateMenu() const { return m_templateMenu; }
    ArrangeMenu *arrangeMenu() const { return m_arrangeMenu; }
    // The grid dialog while it is open.
    GridDialog *gridDialog() const;
    ui::TaggedCanvas *canvas() const;
    QWidget *widget(const std::string &key) const;

    ViewOwner &owner;
    std::map<std::string, QPixmap> btnImage;
    std::map<std::string, QPixmap> chkImage;
    std::map<std::string, QPixmap> replaceButtonImage;


    // --- the widget makers the editor's panels share; each widget joins the widget table ---
    // A button that triggers the action of `command` and follows its enabled state.
    QPushButton *imageButton(QWidget *parent, const std::string &key, const QPixmap &image, const std::string &style,
                             const QString &tooltip, EditorCommand command);
    QLabel *label(QWidget *parent, const std::string &key, const QString &text, const std::string &style, int fontSize);
    // A button that calls `handler` (may be null: the caller connects it).
    QPushButton *imageButton(QWidget *parent, const std::string &key, const QPixmap &image, const std::string &style,
                             const QString &tooltip, void (CustomLayoutEditor::*handler)());
    // A check box of `size` (no text: its label is a widget of its own) with a tooltip.
    QCheckBox *checkBox(QWidget *parent, const std::string &key, QSize size, const std::string &style,
                        const QString &tooltip);
    static QFrame *plainFrame(QWidget *parent, const std::string &key, const std::string &style);
    // A font of its own for a widget. The area style of a label may carry a font rule, and a style
    // sheet rule wins over setFont; the widget's own sheet wins over the application's.
    static void setFontSize(QWidget *widget, int size);
    LayerPanel *layerPanel() const { return m_layerPanel; }
    SourceAspectBar *sourceAspectBar() const { return m_sourceAspectBar; }
    LayoutChecksPanel *checksPanel() const { return m_checksPanel; }
    DisplayOptionsBar *displayOptions() const { return m_displayOptions; }
    PlacingHint *placingHint() const { return m_placingHint; }

private:
    void createBars();
    void createEditingArea();
    void createEditorFrame(QWidget *area);
    void placeEditingArea();
    void placeBarWidget(const std::string &key);
    // Written position of a bar widget, moved right where a text before it needs more room.
    QPoint barWidgetPosition(const std::string &key) const;
    QPoint writtenBarPosition(const std::string &key) const;
    void measureParameterBar();
    // A bar too narrow for its texts at their written size shows them one size smaller before
    // the source aspect's label gives way.
    void fitParameterBarFont();
    void fitTitleLabel();
    int parameterRowMinimum() const;
    void placeCanvasButtons(long long frameLeft);
    void resetEditor();
    // The command keys act on the canvas and in `editingArea`; the canvas keeps to the source
    // aspect the user chose.
    void connectCommands(QWidget *editingArea);
    // The reference combo box and the aspect text show the edited layout's reference size.
    void showReferenceSize();

    QComboBox *combo(const std::string &key) const;
    QPushButton *button(const std::string &key) const;

    std::unique_ptr<ui::TooltipController> m_tooltips;
    std::unique_ptr<CustomLayoutEditorCanvas> m_editor;
    std::unique_ptr<ReferenceSizeBar> m_referenceBar;
    editing::LayoutDocument *m_document = nullptr;
    // How far each parameter-bar widget moves for the measured texts before it.
    std::map<std::string, int> m_barShift;
    // The parameter bar's written places and measured rooms.
    std::vector<core::RowControl> m_barRow;
    bool m_smallBarFont = false;
    int m_normalBarNeeds = 0; // the bar's width for its texts at the written size
    TemplateMenu *m_templateMenu = nullptr;
    bool m_isNewLayout = false;
    ArrangeMenu *m_arrangeMenu = nullptr;
    QPointer<GridDialog> m_gridDialog;
    EditorActions *m_actions = nullptr;
    LayerPanel *m_layerPanel = nullptr;
    DisplayOptionsBar *m_displayOptions = nullptr;
    SourceAspectBar *m_sourceAspectBar = nullptr;
    LayoutChecksPanel *m_checksPanel = nullptr;
    PlacingHint *m_placingHint = nullptr;
};

} // namespace kiv::views
