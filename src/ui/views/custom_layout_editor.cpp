// The custom layout editor view: composition and placement of its bars and panels, resize, the
// window commands its actions run (opening a layout and leaving it: custom_layout_editor_leaving.cpp).
#include "ui/views/custom_layout_editor.hpp"

#include "core/control_row.hpp"
#include "core/layout_templates.hpp"
#include "core/window_merge.hpp"
#include "core/reference_resolution.hpp"
#include "core/rounding.hpp"
#include "editing/layout_document.hpp"
#include "ui/framework/image_factory.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/text_fit.hpp"
#include "ui/framework/tooltip_controller.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/arrange_menu.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/reference_size_bar.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/display_options_bar.hpp"
#include "ui/views/grid_dialog.hpp"
#include "ui/views/layout_checks_panel.hpp"
#include "ui/views/source_aspect_bar.hpp"
#include "ui/views/source_aspect_setting.hpp"
#include "ui/views/layer_panel.hpp"
#include "ui/views/placing_hint.hpp"
#include "ui/views/template_menu.hpp"
#include "ui/views/window_layer_tree.hpp"
#include "ui/views/window_number_dialog.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUndoStack>

#include <algorithm>

namespace kiv::views {

namespace {

// Builds the layout editor from three stacked areas, a title bar, a parameter bar and an editing
// area, and lays them out again after a resize. The constructor prepares images, document and
// actions; placeWidgets() creates the widgets and replaceWidgets() moves the same ones later.
// Widgets are looked up by string key in `widgets`, where null means not built. Buttons bound to
// an EditorCommand and the keys trigger the same actions, whose signal arrives in runCommand();
// from there the work goes to m_editor, its controller, a menu or a dialog.
constexpr char TITLE_AREA[] = "CUSTOM_EDITOR_TITLE_AREA";
constexpr char BUTTON_AREA[] = "CUSTOM_EDITOR_BUTTON_AREA";
constexpr char EDITOR_AREA[] = "CUSTOM_EDITOR_AREA";
constexpr char VIEW_NAME[] = "EditArea_Custom_Layout_Editor";

// The parameter bar, the canvas strip and the guide frame are this high.
constexpr int BAR_HEIGHT = 60;
// Margin at the ends of the bars, and the gap kept between packed parameter controls and between
// the buttons of the canvas strip.
constexpr int SIDE_SPACE = 8;
// The editing area's map: margin around the frames and the layer panel's width.
constexpr int MAP_MARGIN = 10;
constexpr int PANEL_WIDTH = 540;
// The layer panel's inner frames.
constexpr int LIST_FRAME_X = 40;
// The least width of the list; placeEditingArea() takes the tree's size hint instead when that is
// wider.
constexpr int LIST_MIN_WIDTH = 440;
constexpr int REPLACE_FRAME_X = 50;
// The parameter bar's widgets, left to right.
const char *const PARAMETER_BAR[] = {"LabelNum", "LabelAspect", "LabelReference", "ComboReference",
                                     "ButtonParamDecision"};
// An image button is its image with a two-pixel border on each side (sunken while pressed).
constexpr int BUTTON_BORDER = 2;

QString qs(const std::string &s) { return QString::fromStdString(s); }



} // namespace

CustomLayoutEditor::CustomLayoutEditor(ViewOwner &viewOwner, const ui::AreaFrame &parentArea,
                                                   const std::string &initialSizeMode, bool inMvLayoutTool,
                                                   std::shared_ptr<log::Logger> sharedLogger, QObject *parent)
    : ui::WorkArea(initialSizeMode, std::move(sharedLogger), parent), owner(viewOwner)
{
    isMvLayoutTool = inMvLayoutTool;
    setLayoutSize(screenSizeMode);
    areaName = VIEW_NAME;
    // The keys are entered as null so that the map lists them before anything is built; widget()
    // gives null for them just as it does for an unknown key.
    for (const char *key :
         {"ButtonDecision", "ButtonCancel", "LabelNum", "LabelAspect", "LabelReference", "ComboReference",
          "ButtonParamDecision", "ButtonCheckGridLine", "ButtonCheckGuideLine", "ComboGridLineH", "ComboGridLineV",
          "TreeviewWindowLayer", "TreeViewFrame", "ReplaceFrame", "ButtonWindowNewOnEdit", "ButtonWindowTrashOnEdit",
          "EditorFrame", "CanvasLayout", "GuideFrame", "ParamFrame"})
        widgets[key] = nullptr;
    describeAreas();
    parentFrame = parentArea;
    dialog = owner.mainWindow();
    createCommonScreenObjects();

    const std::string mode = core::sizeModeName(core::normalizeSizeMode(screenSizeMode));
    ui::ScreenImages images(mode);
    btnImage = images.defineBtnIcon("CUSTOM_EDITOR");
    images.createUpDownButtonImage(QStringLiteral("white"), qs(buttonBackgroundColor(color)));
    replaceButtonImage = images.replaceButtonImage;
    chkImage = images.chkImage;
    // The document is a QObject child of this view, so it is deleted after the view's members,
    // among them the m_editor that is given a pointer to it.
    m_document = new editing::LayoutDocument(this);
    // The actions have to exist before placeWidgets() runs, because the command buttons take their
    // name and enabled state from them.
    m_actions = new EditorActions(this);
    connect(m_actions, &EditorActions::triggered, this, &CustomLayoutEditor::runCommand);

    unbind();
}

CustomLayoutEditor::~CustomLayoutEditor() = default;

// Gives the title and parameter bars absolute heights; the editing area is the one relative entry.
// The order in structure is the order from top to bottom.
void CustomLayoutEditor::describeAreas()
{
    areaLayout = core::AreaLayout{};
    areaLayout.orientation = core::VERTICAL;
    areaLayout.structure = {TITLE_AREA, BUTTON_AREA, EDITOR_AREA};
    areaLayout.areaSize[TITLE_AREA] = {core::ABSOLUTE, double(dims().titleAreaHeight)};
    areaLayout.areaSize[BUTTON_AREA] = {core::ABSOLUTE, double(BAR_HEIGHT)};
    areaLayout.areaSize[EDITOR_AREA] = {core::RELATIVE, 1.0};
    // The leading space sets the text off from the edge; showLayoutHeader() puts the same space
    // before the text it writes over this one.
    areaLayout.titleText[TITLE_AREA] = " " + tr("Custom Layout Editor").toStdString();
    areaLayout.widget[TITLE_AREA] = {VIEW_NAME, "CustomEditorTitle"};
    areaLayout.widget[BUTTON_AREA] = {VIEW_NAME, "CustomEditorButton"};
    areaLayout.widget[EDITOR_AREA] = {VIEW_NAME, "CustomEditor"};
}

// ---------------------------------------------------------------------------------------------
// Building

void CustomLayoutEditor::setFontSize(QWidget *widget, int size)
{
    const QFont font = ui::toQFont(core::ScreenFonts::makeFont(size));
    widget->setFont(font);
    // The sheet repeats the family and size because a style sheet inherited from a parent or the
    // application would win over setFont(). It replaces the widget's own sheet, so other rules set
    // on the widget itself would be lost.
    widget->setStyleSheet(QStringLiteral("font-family: \"%1\"; font-size: %2pt;").arg(font.family()).arg(size));
}

// Does not enter the frame in `widgets`; a caller that wants to find it by key stores it itself,
// as createEditorFrame() does.
QFrame *CustomLayoutEditor::plainFrame(QWidget *parent, const std::string &key, const std::string &style)
{
    auto *f = new QFrame(parent);
    f->setObjectName(qs(key));
    f->setFrameShape(QFrame::NoFrame);
    if (!style.empty())
        ui::setStyleName(f, qs(style));
    return f;
}

// Makes a flat button sized to its image and enters it under key. m_tooltips must exist when a
// tooltip is given. A null handler leaves the click unconnected, for the overload that binds the
// button to an action instead.
QPushButton *CustomLayoutEditor::imageButton(QWidget *parent, const std::string &key, const QPixmap &image,
                                                   const std::string &style, const QString &tooltip,
                                                   void (CustomLayoutEditor::*handler)())
{
    auto *b = new QPushButton(parent);
    b->setObjectName(qs(key));
    b->setFlat(true);
    // Without focus on click, the keyboard focus stays where it was, for example on the canvas
    // that the command keys are attached to.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(ui::ScreenImages::sharpIcon(image));
    b->setIconSize(image.size());
    // The border counts on both sides: a 40 x 40 image makes a 44 x 44 button.
    b->setFixedSize(image.size() + QSize(2 * BUTTON_BORDER, 2 * BUTTON_BORDER));
    ui::setStyleName(b, qs(style));
    if (!tooltip.isEmpty())
        m_tooltips->regWidgetPopup(b, tooltip);
    // clicked: the left button, pressed on the button, is released over it.
    if (handler)
        connect(b, &QPushButton::clicked, this, handler);
    widgets[key] = b;
    return b;
}

// Takes its size from the caller, unlike imageButton(), which derives it from the image. The box
// is entered under key, and its tooltip needs m_tooltips to exist.
QCheckBox *CustomLayoutEditor::checkBox(QWidget *parent, const std::string &key, QSize size, const std::string &style,
                                        const QString &tooltip)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(qs(key));
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedSize(size);
    ui::setStyleName(box, qs(style));
    if (!tooltip.isEmpty())
        m_tooltips->regWidgetPopup(box, tooltip);
    widgets[key] = box;
    return box;
}

QPushButton *CustomLayoutEditor::imageButton(QWidget *parent, const std::string &key, const QPixmap &image,
                                             const std::string &style, const QString &tooltip, EditorCommand command)
{
    // The null handler keeps this button from having a click connection of its own; bindButton()
    // adds the one that triggers the action, so one click runs the command once.
    QPushButton *b = imageButton(parent, key, image, style, tooltip, nullptr);
    // A screen reader names the button as the menu would name its action.
    b->setAccessibleName(m_actions->action(command)->text());
    bindButton(b, m_actions->action(command));
    return b;
}

// A fontSize of 0 or less leaves the font to the style. The label is sized last, because its size
// depends on the font chosen before.
QLabel *CustomLayoutEditor::label(QWidget *parent, const std::string &key, const QString &text,
                                        const std::string &style, int fontSize)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(qs(key));
    ui::setStyleName(l, qs(style));
    if (fontSize > 0)
        setFontSize(l, fontSize);
    l->adjustSize();
    widgets[key] = l;
    return l;
}

void CustomLayoutEditor::placeWidgets()
{
    // Made before the bars, since imageButton() and checkBox() register their tooltips with it
    // while they build.
    m_tooltips = std::make_unique<ui::TooltipController>(dialog, areaBackground("POPUP_VIEW"),
                                                         areaForeground("POPUP_VIEW"));
    createBars();
    createEditingArea();
}

// Creates the widgets of the title and parameter bars, then measures, chooses the font and places
// them, in that order. If either area is missing, nothing is built.
void CustomLayoutEditor::createBars()
{
    auto title = frameArea.find(TITLE_AREA);
    auto bar = frameArea.find(BUTTON_AREA);
    if (title == frameArea.end() || bar == frameArea.end())
        return;
    const core::ScreenDimensions &d = dims();
    const std::string titleButton = std::string("LAYOUT_EDITOR_TITLE_AREA") + "_Button.TLabel";
    const std::string barLabel = std::string(BUTTON_AREA) + ".TLabel";

    label(bar->second.inFrame, "LabelNum", tr("Custom Layout"), barLabel, d.layoutParameterFont);
    label(bar->second.inFrame, "LabelAspect", ReferenceSizeBar::aspectAtReset(), barLabel, d.layoutParameterFont);

    imageButton(title->second.inFrame, "ButtonDecision", btnImage["icon_ok"], titleButton, tr("OK"),
                &CustomLayoutEditor::onButtonDecisionClicked);
    imageButton(title->second.inFrame, "ButtonCancel", btnImage["icon_cancel"], titleButton, tr("Cancel"),
                &CustomLayoutEditor::onButtonCancelClicked);
    label(bar->second.inFrame, "LabelReference", tr("Reference resolution :"), barLabel,
          d.layoutParameterFont);

    auto *reference = new QComboBox(bar->second.inFrame);
    reference->setObjectName(QStringLiteral("ComboReference"));
    reference->setAccessibleName(tr("Reference resolution"));
    reference->setEditable(false);
    reference->setFocusPolicy(Qt::NoFocus);
    setFontSize(reference, d.layoutEntryFont);
    // The rows are added in table order, so a combo index is also an index into VIDEO_CANVAS_SIZE,
    // which the default row below relies on.
    for (const auto &row : core::VIDEO_CANVAS_SIZE)
        reference->addItem(QString::fromUtf8(row.key.data(), qsizetype(row.key.size())));
    reference->setCurrentIndex(core::DEFAULT_REFERENCE_ROW);
    ui::setStyleName(reference, qs(std::string(BUTTON_AREA) + "_Entry.TEntry"));
    // The width has to be final before measureParameterBar() runs, because that reads the combo's
    // current width as the room it needs.
    reference->setFixedWidth(ui::tkComboWidth(reference, 18));
    reference->adjustSize();
    widgets["ComboReference"] = reference;

    imageButton(bar->second.inFrame, "ButtonParamDecision", btnImage["icon_ok"],
                std::string(BUTTON_AREA) + "_Button.TLabel", tr("Apply"),
                &CustomLayoutEditor::onButtonParamDecisionClicked);

    // Takes the combo and the aspect label as built above; the label is found through `widgets`,
    // so it must already be entered there.
    m_referenceBar = std::make_unique<ReferenceSizeBar>(reference, qobject_cast<QLabel *>(widget("LabelAspect")));
    m_sourceAspectBar = new SourceAspectBar(bar->second.inFrame, widget("ButtonParamDecision"),
                                            qobject_cast<QLabel *>(widget("LabelReference")), reference,
                                            SourceAspectSetting::shared());

    // Fills m_barRow, which fitParameterBarFont() needs. With an empty row the minimum would count
    // as 0, and the normal width remembered from it would be too small from then on.
    measureParameterBar();
    fitParameterBarFont();
    for (const char *key : {"ButtonDecision", "ButtonCancel", "LabelNum", "LabelAspect", "LabelReference",
                            "ComboReference", "ButtonParamDecision"}) {
        placeBarWidget(key);
        widgets[key]->raise(); // above the title label of the title bar
        // Qt does not show children that are added to a parent already on the screen, so they are
        // shown explicitly.
        widgets[key]->show();
    }
    // Comes after the placing, since the label's limit is read from the OK button's x.
    fitTitleLabel();
}

// Builds in order of need: the canvas object is given the layer tree, the checks panel is given
// *m_editor and the editor frame, and placing and key binding come when these exist.
void CustomLayoutEditor::createEditingArea()
{
    auto area = frameArea.find(EDITOR_AREA);
    if (area == frameArea.end())
        return;
    // The list comes first: the canvas writes its rows.
    m_layerPanel = new LayerPanel(*this, area->second.inFrame);
    createEditorFrame(area->second.inFrame);
    m_displayOptions = new DisplayOptionsBar(*this, area->second.inFrame);
    // The checks toggle sits at the right end of the canvas's button strip: the guide frame's row
    // of display options fills a narrow window by itself.
    m_checksPanel = new LayoutChecksPanel(*m_editor, SourceAspectSetting::shared(),
                                          m_actions->action(EditorCommand::FitToAspect), widget("EditorFrame"),
                                          widget("EditorFrame"));
    m_checksPanel->setToggleStrip(BAR_HEIGHT);
    placeEditingArea();
    canvas()->setClickFocusShown(true);
    // Dereferences both the canvas and m_editor, so it has to follow createEditorFrame().
    connectCommands(area->second.inFrame);
}

// Builds the button strip, its two menus and the canvas below it. The strip's buttons trigger
// actions; the menus report their choice directly to the handlers connected here.
void CustomLayoutEditor::createEditorFrame(QWidget *area)
{
    const int b = dims().ctrlButtonSize;
    QFrame *frame = plainFrame(area, "EditorFrame", "LAYOUT_EDITOR_AREA.TFrame");
    widgets["EditorFrame"] = frame;
    const std::string style = "LAYOUT_EDITOR_TITLE_AREA_Button.TLabel";
    QPushButton *add = imageButton(frame, "ButtonWindowNewOnEdit", btnImage["icon_new"], style,
                                   tr("Add a new window"), EditorCommand::NewWindow);
    QPushButton *trash = imageButton(frame, "ButtonWindowTrashOnEdit", btnImage["icon_trash"], style,
                                     tr("Delete the selected windows"), EditorCommand::DeleteWindows);
    // Starting places, 16 from the left and then in steps of the button size plus 8: with 40 wide
    // buttons, x is 16, 64, 112 and 160 and y is 10. placeCanvasButtons() moves them when the
    // canvas reports its frame.
    add->move(16, (BAR_HEIGHT - b) / 2);
    trash->move(24 + b, (BAR_HEIGHT - b) / 2);
    QPushButton *templates = imageButton(frame, "ButtonWindowTemplateOnEdit", btnImage["icon_template"], style,
                                         tr("Place from a template"), EditorCommand::Templates);
    templates->move(32 + 2 * b, (BAR_HEIGHT - b) / 2);
    m_templateMenu = new TemplateMenu(frame);
    connect(m_templateMenu, &TemplateMenu::templateChosen, this, &CustomLayoutEditor::onTemplateMenuSelected);
    connect(m_templateMenu, &TemplateMenu::gridRequested, this, &CustomLayoutEditor::openGridDialog);
    QPushButton *arrange = imageButton(frame, "ButtonWindowArrangeOnEdit", btnImage["icon_arrange"], style,
                                       tr("Arrange the selected windows"), EditorCommand::Arrange);
    arrange->move(40 + 3 * b, (BAR_HEIGHT - b) / 2);
    m_placingHint = new PlacingHint(*this, frame, BAR_HEIGHT);
    m_arrangeMenu = new ArrangeMenu(frame);
    connect(m_arrangeMenu, &ArrangeMenu::arrangeChosen, this, &CustomLayoutEditor::onArrangeMenuSelected);
    connect(m_arrangeMenu, &ArrangeMenu::mergeChosen, this, &CustomLayoutEditor::mergeSelectedWindows);

    auto *canvas = new ui::TaggedCanvas(frame);
    canvas->setObjectName(QStringLiteral("CanvasLayout"));
    canvas->setAccessibleName(tr("Layout canvas"));
    widgets["CanvasLayout"] = canvas;
    // layerTree() looks the tree up by key, which is why the layer panel is built before this
    // frame.
    m_editor = std::make_unique<CustomLayoutEditorCanvas>(canvas, layerTree(), m_document);
    connect(m_editor.get(), &CustomLayoutEditorCanvas::referenceSizeChanged, this,
            &CustomLayoutEditor::showReferenceSize);
    // updateSelectionCommands() uses m_arrangeMenu without a check, so the menu is made before
    // this connection and before the reset() below.
    connect(m_editor.get(), &CustomLayoutEditorCanvas::selectionChanged, this,
            &CustomLayoutEditor::updateSelectionCommands);
    // Runs before outFrameChanged is connected, so a frame reported during the reset moves no
    // buttons; they keep their starting places until a later report.
    m_editor->reset();
    connect(m_editor.get(), &CustomLayoutEditorCanvas::outFrameChanged, this,
            [this](const core::OutFrame &f) { placeCanvasButtons(f.sx); });
}

// ---------------------------------------------------------------------------------------------
// Placement

EditorMap CustomLayoutEditor::editorMap(int W, int H, int titleHeight)
{
    // Pure arithmetic on the area's size. For W 1600, H 900 and titleHeight 50, the editor frame
    // is 1027 x 810 at (10, 10), the guide frame 1030 x 60 at (10, 830) and the layer panel 540 x
    // 880 at (1050, 10). That leaves 10 between the editor and guide frames, and 10 at the right
    // and bottom edges.
    EditorMap map;
    map.editorFrame = QRect(MAP_MARGIN, MAP_MARGIN, W - PANEL_WIDTH - 33, H - 90);
    map.guideFrame = QRect(MAP_MARGIN, H - 70, W - 570, BAR_HEIGHT);
    map.paramFrame = QRect(W - 550, MAP_MARGIN, PANEL_WIDTH, H - 20);
    // L is the height placeEditingArea() gives the list, and R the y of the replace frame. In the
    // same example L is 880 - 100 - 60 = 720 and R is 775, which is 5 more than the title height
    // plus L.
    map.L = map.paramFrame.height() - 2 * titleHeight - BAR_HEIGHT;
    map.R = map.L + titleHeight + 5;
    return map;
}

EditorMap CustomLayoutEditor::editorMap() const
{
    auto area = frameArea.find(EDITOR_AREA);
    // Without the area the size is the invalid QSize(), -1 by -1, and the map comes out with
    // negative sizes. placeEditingArea() applies the map just to frames that exist.
    const QSize size = area == frameArea.end() ? QSize() : area->second.size;
    return editorMap(size.width(), size.height(), dims().titleAreaHeight);
}

std::pair<int, int> CustomLayoutEditor::treeViewFramePlace() const
{
    const EditorMap map = editorMap();
    return {map.L, map.R};
}

// Applies the map to the three frames and their contents. Each outer frame is checked, but its
// inner widgets are used directly, so they must be built and removed together with it.
void CustomLayoutEditor::placeEditingArea()
{
    const EditorMap map = editorMap();
    const int t = dims().titleAreaHeight;

    // Editor frame: the canvas strip, then the canvas, as wide as the frame and 60 lower.
    if (QWidget *frame = widget("EditorFrame")) {
        frame->setGeometry(map.editorFrame);
        // At least 1 high, so that a very low window does not give the canvas an empty or negative
        // height.
        canvas()->setGeometry(0, BAR_HEIGHT, map.editorFrame.width(), std::max(1, map.editorFrame.height() - BAR_HEIGHT));
        // Follows setGeometry() because the redraw has to fit the canvas's new size.
        m_editor->fullRedraw();
    }
    if (QWidget *frame = widget("GuideFrame")) {
        frame->setGeometry(map.guideFrame);
        widget("GuideInnerFrame")->setGeometry(0, 0, map.guideFrame.width(), BAR_HEIGHT);
        if (m_displayOptions)
            m_displayOptions->placeRow(map.guideFrame.width());
    }
    if (QWidget *panel = widget("ParamFrame")) {
        panel->setGeometry(map.paramFrame);
        widget("LayerTitleFrame")->setGeometry(0, 0, PANEL_WIDTH, t);
        widget("LayerFrame")->setGeometry(0, t, PANEL_WIDTH, std::max(0, map.paramFrame.height() - t));
        // A tree that asks for 500 gets 500; one that asks for 400 gets LIST_MIN_WIDTH, 440.
        const int listWidth = std::max(LIST_MIN_WIDTH, layerTree()->sizeHint().width());
        widget("TreeViewFrame")->setGeometry(LIST_FRAME_X, t, listWidth, std::max(0, map.L));
        widget("ReplaceFrame")->move(REPLACE_FRAME_X, map.R);
    }
}

// Lines the strip up with the left edge of the frame drawn on the canvas. The canvas starts at x 0
// of the same parent, so the value is used unshifted. With frameLeft 100 and 40 wide buttons, x is
// 100, 148, 196 and 244, and the placing hint starts at 300.
void CustomLayoutEditor::placeCanvasButtons(long long frameLeft)
{
    const int b = dims().ctrlButtonSize;
    const int x = static_cast<int>(frameLeft);
    if (QWidget *add = widget("ButtonWindowNewOnEdit"))
        add->move(x, (BAR_HEIGHT - b) / 2);
    if (QWidget *trash = widget("ButtonWindowTrashOnEdit"))
        trash->move(x + b + SIDE_SPACE, (BAR_HEIGHT - b) / 2);
    if (QWidget *templates = widget("ButtonWindowTemplateOnEdit"))
        templates->move(x + 2 * (b + SIDE_SPACE), (BAR_HEIGHT - b) / 2);
    if (QWidget *arrange = widget("ButtonWindowArrangeOnEdit"))
        arrange->move(x + 3 * (b + SIDE_SPACE), (BAR_HEIGHT - b) / 2);
    if (m_placingHint)
        m_placingHint->placeFrom(x + 4 * (b + SIDE_SPACE) + SIDE_SPACE);
}

// Besides computing a position, this switches the source aspect bar between its full and compact
// form, although the method is const. Parameter bar keys get their x from fitRow(). The title
// buttons, and the parameter keys while the bar has no room, use the written position plus a
// stored shift, which is 0 for keys without one.
QPoint CustomLayoutEditor::barWidgetPosition(const std::string &key) const
{
    // A bar narrower than its written row packs it (the first label keeps its margin); the source
    // aspect box after the row keeps its room.
    auto bar = frameArea.find(BUTTON_AREA);
    const int areaWidth = bar == frameArea.end() ? 0 : bar->second.size.width();
    // With a row minimum of 1000 and a full aspect bar of 300, an area 1400 wide leaves 1092 and
    // keeps the full form; 1250 leaves 942 and makes it compact.
    if (m_sourceAspectBar && !m_barRow.empty()) {
        // Where the row and the whole source aspect bar cannot share the bar, the aspect's label
        // gives way (its box keeps a tooltip that names it).
        m_sourceAspectBar->setCompact(parameterRowMinimum() > areaWidth - SIDE_SPACE - m_sourceAspectBar->room(false));
    }
    // Read after the switch above, so the room taken off belongs to the form now in use.
    const int barWidth = areaWidth - (m_sourceAspectBar ? m_sourceAspectBar->room(m_sourceAspectBar->compact()) : 0);
    // m_barRow is filled in the order of PARAMETER_BAR, so one index serves both. The whole row is
    // fitted for each key, which keeps the answers for different keys consistent.
    for (std::size_t i = 0; i < std::size(PARAMETER_BAR) && i < m_barRow.size() && barWidth > 0; ++i)
        if (key == PARAMETER_BAR[i]) {
            int y = writtenBarPosition(key).y();
            // Smaller texts sit centred in the bar.
            if (auto *text = qobject_cast<QLabel *>(widget(key)); text && m_smallBarFont)
                y = (BAR_HEIGHT - text->height()) / 2;
            return {core::fitRow(m_barRow, barWidth - SIDE_SPACE, SIDE_SPACE)[i], y};
        }
    auto shift = m_barShift.find(key);
    return writtenBarPosition(key) + QPoint(shift == m_barShift.end() ? 0 : shift->second, 0);
}

// The least width of the row when packed: the first control's margin, the widths, and one
// SIDE_SPACE between neighbours. A margin of 8 with widths 200, 100, 250, 200 and 44 gives 8 + 32
// + 794 = 834. The early return also keeps front() off an empty vector.
int CustomLayoutEditor::parameterRowMinimum() const
{
    if (m_barRow.empty())
        return 0;
    int rowMinimum = m_barRow.front().x + int(m_barRow.size() - 1) * SIDE_SPACE;
    for (const core::RowControl &control : m_barRow)
        rowMinimum += control.width;
    return rowMinimum;
}

// Chooses between the normal and the small font for the three labels and the source aspect label.
// Placing must follow, since a change alters the widths in m_barRow.
void CustomLayoutEditor::fitParameterBarFont()
{
    auto bar = frameArea.find(BUTTON_AREA);
    if (bar == frameArea.end() || !m_sourceAspectBar)
        return;
    const int areaWidth = bar->second.size.width();
    // Remeasures at the end because the labels' new widths feed m_barRow. The flag is set too, as
    // barWidgetPosition() uses it to centre smaller labels.
    const auto setSize = [this](bool small) {
        const int size = small ? dims().layoutEntryFont : dims().layoutParameterFont;
        for (const char *key : {"LabelNum", "LabelAspect", "LabelReference"})
            if (QWidget *text = widget(key)) {
                setFontSize(text, size);
                text->adjustSize();
            }
        setFontSize(m_sourceAspectBar->label(), size);
        m_sourceAspectBar->label()->adjustSize();
        m_smallBarFont = small;
        measureParameterBar();
    };
    // The width the bar needs at the written size is measured once (the bar is built at it);
    // fonts change only when the choice does, since each change restyles the labels.
    if (m_normalBarNeeds == 0) {
        // The needed width must be taken at the normal font, so a small one is undone first. A
        // value of 0 means not measured yet.
        if (m_smallBarFont)
            setSize(false);
        // This is the same sum barWidgetPosition() compares with the area, so the font shrinks as
        // soon as the row at normal size would force the compact form. Whether to go compact is
        // then decided with the smaller row.
        m_normalBarNeeds = parameterRowMinimum() + SIDE_SPACE + m_sourceAspectBar->room(false);
    }
    // With a need of 1300, an area of 1300 keeps the normal font and 1299 takes the small one.
    // Comparing with the remembered normal need, not the current one, keeps the choice from
    // flipping back and forth.
    const bool small = areaWidth < m_normalBarNeeds;
    if (small != m_smallBarFont)
        setSize(small);
}

// The number and aspect labels change their texts: their room is that of the widest text they
// can show, so the bar does not move while the editor is used.
void CustomLayoutEditor::measureParameterBar()
{
    // Includes the text shown before a layout is open, since it may be wider than the numbered
    // ones.
    QStringList numbers{tr("Custom Layout")};
    for (int n = 1; n <= core::MV_CUSTOM_LAYOUT_LIMIT; ++n)
        numbers << layoutNumberText(n);
    QStringList aspects{ReferenceSizeBar::aspectAtReset()};
    for (const auto &row : core::VIDEO_CANVAS_SIZE)
        aspects << ReferenceSizeBar::aspectCaption(std::string(row.aspectShown));
    const std::map<std::string, QStringList> texts{{"LabelNum", numbers}, {"LabelAspect", aspects}};

    std::vector<core::RowControl> row;
    // All five bar widgets must exist by now, because they are used without a check.
    for (const char *key : PARAMETER_BAR) {
        QWidget *w = widget(key);
        auto *text = qobject_cast<QLabel *>(w);
        auto shown = texts.find(key);
        // Three cases: a control that is not a label needs its present width, a label with
        // changing texts the room for its list, and a label with a fixed text the room for that
        // text.
        const int room = !text                  ? w->width()
                         : shown != texts.end() ? ui::labelRoom(text, shown->second)
                                                : ui::labelRoom(text, {text->text()});
        row.push_back({writtenBarPosition(key).x(), room});
    }
    const std::vector<int> xs = core::placeRow(row);
    // Keeps how far placeRow() moved each control: one written at 258 and placed at 270 has a
    // shift of 12. barWidgetPosition() adds it where the row is not fitted to the bar's width.
    for (std::size_t i = 0; i < row.size(); ++i)
        m_barShift[PARAMETER_BAR[i]] = xs[i] - row[i].x;
    m_barRow = row;
}

// The place of a control before any packing. Title buttons are counted from the right edge,
// parameter controls have fixed x values from the left, and an unknown key gives (0, 0).
QPoint CustomLayoutEditor::writtenBarPosition(const std::string &key) const
{
    const int b = dims().ctrlButtonSize;
    // Half a pixel is dropped: a 25 high label in the 60 high bar leaves 35, and 17.5 becomes 17.
    const int labelY = static_cast<int>(core::truncate((BAR_HEIGHT - dims().layoutLabelHeight) / 2.0));
    const int barButtonY = static_cast<int>(core::truncate((BAR_HEIGHT - b) / 2.0));
    auto title = frameArea.find(TITLE_AREA);
    const QSize titleSize = title == frameArea.end() ? QSize() : title->second.size;
    const int titleButtonY = static_cast<int>(core::truncate((titleSize.height() - b) / 2.0));

    // For a title 1600 wide and 40 wide buttons, OK is at 1504 and Cancel at 1552, which leaves 8
    // between them and 8 at the right edge.
    if (key == "ButtonDecision")
        return {titleSize.width() - 2 * b - 16, titleButtonY};
    if (key == "ButtonCancel")
        return {titleSize.width() - b - SIDE_SPACE, titleButtonY};
    if (key == "LabelNum")
        return {SIDE_SPACE, labelY};
    if (key == "LabelAspect")
        return {258, labelY};
    if (key == "LabelReference")
        return {628, labelY};
    if (key == "ComboReference")
        return {868, labelY};
    if (key == "ButtonParamDecision")
        return {1068, barButtonY};
    return {};
}

void CustomLayoutEditor::placeBarWidget(const std::string &key)
{
    if (QWidget *w = widget(key))
        w->move(barWidgetPosition(key));
}

// Lays the existing widgets out at the new size without creating any. resizeLayout() comes first,
// because the steps after it read the area sizes.
void CustomLayoutEditor::replaceWidgets()
{
    resizeLayout();
    // Frame fit and full redraw at the new size: a selection or a pending window is dropped,
    // the windows keep their fractions.
    placeEditingArea();
    auto area = frameArea.find(EDITOR_AREA);
    // Row 2 is the editing area, the third entry of areaLayout.structure.
    if (frame && area != frameArea.end())
        gridOf(frame)->setRowMinimumHeight(2, area->second.size.height());
    // Has to precede the placing: a font change alters the labels' widths and heights, which their
    // positions are computed from.
    fitParameterBarFont();
    for (const char *key : {"ButtonDecision", "ButtonCancel", "LabelNum", "LabelAspect", "LabelReference",
                            "ComboReference", "ButtonParamDecision"})
        placeBarWidget(key);
    fitTitleLabel();
}

// ---------------------------------------------------------------------------------------------
// Access

QWidget *CustomLayoutEditor::widget(const std::string &key) const
{
    // An unknown key and a key whose widget is null give the same answer, so callers test the
    // pointer and not the key.
    auto it = widgets.find(key);
    return it == widgets.end() ? nullptr : it->second.data();
}

WindowLayerTree *CustomLayoutEditor::layerTree() const
{
    return qobject_cast<WindowLayerTree *>(widget("TreeviewWindowLayer"));
}

ui::TaggedCanvas *CustomLayoutEditor::canvas() const
{
    return qobject_cast<ui::TaggedCanvas *>(widget("CanvasLayout"));
}

// Null also when the key belongs to a widget of another class, since qobject_cast checks the type.
QComboBox *CustomLayoutEditor::combo(const std::string &key) const
{
    return qobject_cast<QComboBox *>(widget(key));
}

QPushButton *CustomLayoutEditor::button(const std::string &key) const
{
    return qobject_cast<QPushButton *>(widget(key));
}

// ---------------------------------------------------------------------------------------------
// Window commands and display options

void CustomLayoutEditor::onButtonWindowNewClicked()
{
    // The limit is tested before placing starts, so the user is not led into placing a window that
    // could not be added.
    if (!m_editor->canAddWindow())
        showWindowLimit();
    else
        m_editor->startPlacing();
}

void CustomLayoutEditor::connectCommands(QWidget *editingArea)
{
    m_actions->attachKeys(canvas(), editingArea);
    SourceAspectSetting &setting = SourceAspectSetting::shared();
    // The current aspect is passed once by hand, because the signal connected next reports later
    // changes. With m_editor as receiver, the connection ends when the canvas object is destroyed,
    // while the shared setting lives on.
    m_editor->setSourceAspect(setting.aspect());
    connect(&setting, &SourceAspectSetting::changed, m_editor.get(), &CustomLayoutEditorCanvas::setSourceAspect);
}

void CustomLayoutEditor::showWindowLimit()
{
    // Waits until the box is answered; the answer itself changes nothing.
    ui::MessageBoxDialog box(dialog, ui::MessageBoxDialog::Icon::Information, tr("Confirm"),
                             tr("A layout cannot have more than 32 windows."), ui::MessageBoxDialog::Buttons::Ok,
                             core::normalizeSizeMode(screenSizeMode));
    box.exec();
}

void CustomLayoutEditor::onButtonWindowTrashClicked()
{
    m_editor->controller().deleteSelectedWindows();
}

void CustomLayoutEditor::replaceWindowLayer(core::LayerMove mode)
{
    m_editor->controller().moveSelectedLayer(mode);
}

// Limits the title's width so that it ends 8 before the OK button: with OK at 1504 the limit is
// 1496. The title is found as a direct QLabel child of the area, not by name, so another label
// placed directly there could be taken for it.
void CustomLayoutEditor::fitTitleLabel()
{
    auto area = frameArea.find(TITLE_AREA);
    const QWidget *ok = widget("ButtonDecision");
    if (area == frameArea.end() || !area->second.inFrame || !ok)
        return;
    // The title ends before the OK and Cancel buttons that sit over its strip.
    if (auto *label = area->second.inFrame->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        label->setMaximumWidth(std::max(0, ok->x() - 8));
}

void CustomLayoutEditor::showLayoutHeader(long long number, const QString &title)
{
    auto area = frameArea.find(TITLE_AREA);
    if (area == frameArea.end() || !area->second.inFrame)
        return;
    auto *label = area->second.inFrame->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!label)
        return;
    // An empty title brings back the view's own name, and number is then not used.
    const QString full = QStringLiteral(" ")
                         + (title.isEmpty() ? tr("Custom Layout Editor") : layoutHeaderText(number, title));
    fitTitleLabel();
    // QWIDGETSIZE_MAX is Qt's value for no limit. If fitTitleLabel() set none, the label's present
    // width is the room to shorten the text to.
    const int room = label->maximumWidth() < QWIDGETSIZE_MAX ? label->maximumWidth() : label->width();
    label->setText(label->fontMetrics().elidedText(full, Qt::ElideRight, room));
    // The label may show a shortened text, so the full one goes into the tooltip and the
    // accessible name; the view's own name gets no tooltip.
    label->setToolTip(title.isEmpty() ? QString() : full.trimmed());
    label->setAccessibleName(full.trimmed());
}

void CustomLayoutEditor::onButtonWindowTemplateClicked()
{
    // Opens the menu with its corner at the button's lower left, in screen coordinates.
    if (QWidget *b = widget("ButtonWindowTemplateOnEdit"))
        m_templateMenu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void CustomLayoutEditor::onButtonWindowArrangeClicked()
{
    // Brings the menu's entries in line with the selection before they are shown.
    updateSelectionCommands();
    if (QWidget *b = widget("ButtonWindowArrangeOnEdit"))
        m_arrangeMenu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void CustomLayoutEditor::onArrangeMenuSelected(int index)
{
    const auto &entries = arrangeEntries();
    if (index < 0 || index >= int(entries.size()))
        return;
    const ArrangeEntry &entry = entries[std::size_t(index)];
    // The entry is checked again against the present selection, so a choice that does not apply to
    // that number of windows changes nothing.
    if (!arrangeApplies(entry, int(m_editor->selection().size())))
        return;
    const core::GridShape grid = m_editor->gridShape();
    // The function captures entry and grid by reference, so it is valid just until this method
    // returns; arrangeSelection() must not keep it for later.
    m_editor->controller().arrangeSelection(arrangeName(entry), [&](const core::WindowList &windows, const core::WindowSelection &chosen) {
        return entry.run(windows, chosen, grid);
    });
}

// Raising and lowering are switched off while a group is selected. The buttons bound to these
// actions follow by themselves through the changed signal.
void CustomLayoutEditor::updateSelectionCommands()
{
    const bool several = m_editor->hasGroup();
    for (const EditorCommand command : {EditorCommand::RaiseWindow, EditorCommand::LowerWindow})
        m_actions->action(command)->setEnabled(!several);
    m_arrangeMenu->updateFor(int(m_editor->selection().size()));
}

void CustomLayoutEditor::runCommand(EditorCommand command)
{
    // Without a default case, a compiler that checks enum switches can report a command that was
    // added but not handled here.
    switch (command) {
    case EditorCommand::NewWindow:
        onButtonWindowNewClicked();
        // Called whether placing began or the limit message was shown, so the hint is brought up
        // to date either way.
        if (m_placingHint)
            m_placingHint->follow();
        break;
    case EditorCommand::DeleteWindows: onButtonWindowTrashClicked(); break;
    case EditorCommand::RaiseWindow: onButtonUpClicked(); break;
    case EditorCommand::LowerWindow: onButtonDownClicked(); break;
    case EditorCommand::Templates: onButtonWindowTemplateClicked(); break;
    case EditorCommand::Arrange: onButtonWindowArrangeClicked(); break;
    case EditorCommand::FitToAspect: m_editor->controller().fitWindowsToAspect(); break;
    case EditorCommand::CopyWindows: m_editor->controller().copySelectedWindows(); break;
    case EditorCommand::PasteWindows:
        // Over the limit is the one outcome that is reported to the user; the others pass
        // silently.
        if (m_editor->controller().pasteCopiedWindows() == EditorController::PasteOutcome::OverLimit)
            showWindowLimit();
        break;
    case EditorCommand::SelectAllWindows: m_editor->selectAllWindows(); break;
    }
}

void CustomLayoutEditor::onTemplateMenuSelected(int index)
{
    const auto &table = core::layoutTemplates();
    if (index < 0 || index >= int(table.size()))
        return;
    const core::LayoutTemplate &chosen = table[std::size_t(index)];
    const QString name = TemplateMenu::displayName(chosen);
    // With no windows in the layout there is nothing to lose, so the template is applied without
    // asking.
    if (m_editor->document().windowCount() > 0) {
        ui::MessageBoxDialog box(dialog, ui::MessageBoxDialog::Icon::Question, tr("Confirm"),
                                 tr("Replace the windows being edited with the template \"%1\"?").arg(name),
                                 ui::MessageBoxDialog::Buttons::YesNo, core::normalizeSizeMode(screenSizeMode));
        // Enter applies the template just chosen (one undo step takes it back); Escape keeps the
        // windows.
        box.setDefaultAnswer(ui::MessageBoxDialog::Answer::Yes);
        if (box.ask() != ui::MessageBoxDialog::Answer::Yes)
            return;
    }
    // The empty last argument is the selection to leave afterwards; mergeSelectedWindows() passes
    // a real one there.
    m_editor->controller().applyWindows(tr("Template %1").arg(name), chosen.windows, {});
}

// Null while no grid dialog exists, since the dialog is deleted when it closes.
GridDialog *CustomLayoutEditor::gridDialog() const
{
    return m_gridDialog.data();
}

void CustomLayoutEditor::openGridDialog()
{
    // One dialog at a time: a second request leaves the open one as it is.
    if (m_gridDialog)
        return;
    m_gridDialog = new GridDialog(m_document->referenceSize(), m_document->windowCount(), canvas()->window());
    m_gridDialog->setAttribute(Qt::WA_DeleteOnClose);
    // The preview follows the numbers while the dialog is open and goes with it.
    connect(m_gridDialog, &GridDialog::previewChanged, m_editor.get(), &CustomLayoutEditorCanvas::showGridPreview);
    // The result is handled in this slot because open() returns at once. The request and outcome
    // are read from the dialog here, as WA_DeleteOnClose removes it after closing; the null test
    // covers a dialog already gone.
    connect(m_gridDialog, &QDialog::finished, this, [this](int result) {
        // The preview is cleared for any result, before the real windows are applied or the old
        // ones are kept.
        m_editor->showGridPreview({});
        if (result != QDialog::Accepted || !m_gridDialog)
            return;
        const core::GridRequest grid = m_gridDialog->request();
        const core::GridOutcome outcome = m_gridDialog->outcome();
        // A refused grid has no windows to apply, so the layout stays as it was.
        if (outcome.refusal == core::GridRefusal::None)
            m_editor->controller().applyWindows(tr("Grid %1 x %2").arg(grid.rows).arg(grid.columns), outcome.windows, {});
    });
    // The first preview is shown by hand, for the numbers the dialog starts with; previewChanged
    // takes over from there.
    m_editor->showGridPreview(m_gridDialog->outcome().windows);
    m_gridDialog->open();
}

void CustomLayoutEditor::mergeSelectedWindows()
{
    // mergeWindows() works out the result from the document's windows and selection; the layout
    // changes just when nothing is refused, through applyWindows().
    const core::MergeOutcome merged = core::mergeWindows(m_document->windows(), m_document->selection());
    QString reason;
    switch (merged.refusal) {
    case core::MergeRefusal::None:
        m_editor->controller().applyWindows(tr("Merge windows"), merged.windows, merged.selection);
        return;
    // With too few windows selected there is nothing to explain, so no message appears.
    case core::MergeRefusal::TooFew:
        return;
    case core::MergeRefusal::Covers:
        // merged.other counts from 0 and the windows are numbered from 1 for the user, so index 2
        // is named as window 3.
        reason = tr("The merged window would hide window %1, which is not selected. Select it too, or move it "
                    "out of the frame of the selected windows.")
                     .arg(merged.other + 1);
        break;
    case core::MergeRefusal::Cuts:
        reason = tr("The merged window would cut window %1, which is not selected. Select it too, or move it "
                    "out of the frame of the selected windows.")
                     .arg(merged.other + 1);
        break;
    }
    ui::MessageBoxDialog box(dialog, ui::MessageBoxDialog::Icon::Information, tr("Merge"), reason,
                             ui::MessageBoxDialog::Buttons::Ok, core::normalizeSizeMode(screenSizeMode));
    box.exec();
}

} // namespace kiv::views
