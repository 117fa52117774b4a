// The card view of the areaLayout Setting view: parameter bar controls, their placement and messages,
// and the scrolled card canvas.
#include "ui/views/layout_cards_view.hpp"

#include "ui/views/collection_actions.hpp"

#include "core/control_row.hpp"
#include "ui/framework/image_factory.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/text_fit.hpp"
#include "ui/framework/tooltip_controller.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace kiv::views {

namespace {

// The two area names are map keys as well as labels: areaLayout, frameArea, the colour lookup and
// the style names all use these strings, so a change has to reach every one of them together.
constexpr char PARAM_AREA[] = "LAYOUT_PARAM_AREA";
constexpr char EDITOR_AREA[] = "LAYOUT_EDITOR_AREA";
// The filter and file controls, left to right.
const char *const LEFT_GROUP[] = {"LabelDivision",  "ComboDivision",  "ButtonParamDecision", "LabelLayoutFilter",
                                  "EntryLayoutFilter", "LabelData",   "ButtonDataSave",      "ButtonDataLoad",
                                  "ButtonDataImport", "ButtonDataPrint"};
// Characters the Layout Filter box shows, and the room after it.
constexpr int FILTER_CHARS = 16;
// Added to the width of the line edit alone when the row is measured, so the filter box stands
// further from the next label than the other controls do from their neighbours.
constexpr int FILTER_GAP = 2 * LayoutCardsView::kBlankSpaceWidth;
// The least room between two controls of the left group on a narrow window.
constexpr int LEFT_GROUP_MIN_GAP = 4;

QString qs(const std::string &s) { return QString::fromStdString(s); }

// Gives an area's background or foreground as a colour name. An area the pattern does not list
// yields a null QString instead of failing, so callers pass on whatever comes back.
QString areaColour(const core::ColorPattern &pattern, const std::string &area, bool background)
{
    const core::AreaColor *c = core::ScreenColors::find(pattern, area);
    if (!c)
        return {};
    return qs(background ? c->background : c->foreground);
}

} // namespace

// ---------------------------------------------------------------- ScrolledCardArea

ScrolledCardArea::ScrolledCardArea(const std::string &initialSizeMode, std::shared_ptr<log::Logger> sharedLogger,
                                           QObject *parent)
    : ui::WorkArea(initialSizeMode, std::move(sharedLogger), parent)
{
}

// The canvas frame gets its size before the canvas and its scroll bar are fitted. "CanvasLayout"
// has to match the key under which placeWidgets stores the canvas in `widgets`.
void ScrolledCardArea::resizeWorkarea()
{
    setCanvasFrameSize(EDITOR_AREA, "CanvasLayout");
    canvasResize(EDITOR_AREA, "CanvasLayout", canvasVScroll);
}

// ---------------------------------------------------------------- LayoutCardsView

LayoutCardsView::LayoutCardsView(ViewOwner &viewOwner, const ui::AreaFrame &parentArea,
                                       const std::string &initialSizeMode, std::shared_ptr<log::Logger> sharedLogger,
                                       const core::ColorPattern &initialColorPattern, QObject *parent)
    : ScrolledCardArea(initialSizeMode, std::move(sharedLogger), parent), owner(viewOwner)
{
    areaName = "EditArea_Custom_Layout";
    // Every control is registered as null first, so a lookup before placeWidgets finds an empty
    // entry; setWidgetPlace skips those, which lets a resize come before the controls exist.
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecision", "LabelData", "ButtonDataSave",
                            "ButtonDataLoad", "ButtonDataImport", "ButtonDataPrint", "ButtonLayoutSetting", "ButtonLayoutNew",
                            "ButtonLayoutCopy", "ButtonLayoutTrash", "CanvasLayout", "LabelLayoutFilter", "EntryLayoutFilter"})
        widgets[key] = nullptr;
    describeAreas();
    colorPattern = initialColorPattern;
    parentFrame = parentArea;
    dialog = owner.mainWindow();

    // The icons are made once, for the size mode given at construction, and keyed by image name
    // ("icon_ok", "icon_new"); imageButton looks them up there later.
    ui::ScreenImages images(core::sizeModeName(core::normalizeSizeMode(screenSizeMode)));
    btnImage = images.defineBtnIcon("LAYOUT_SETTING");
}

// Defined here, where TooltipController is a complete type: m_tooltips takes over a make_unique
// result, and deleting through a unique_ptr needs the full class.
LayoutCardsView::~LayoutCardsView() = default;

// Starts from an empty AreaLayout, so calling it again leaves nothing of an earlier description.
// The parameter bar has an absolute height from the screen dimensions, and the editor area below
// it a relative size of 1.0.
void LayoutCardsView::describeAreas()
{
    areaLayout = core::AreaLayout{};
    areaLayout.orientation = core::VERTICAL;
    areaLayout.structure = {PARAM_AREA, EDITOR_AREA};
    areaLayout.areaSize[PARAM_AREA] = {core::ABSOLUTE, double(dims().layoutParameterHeight)};
    areaLayout.areaSize[EDITOR_AREA] = {core::RELATIVE, 1.0};
    areaLayout.widget[PARAM_AREA] = {"EditArea_Custom_Layout", "MVLayoutParameter"};
    areaLayout.widget[EDITOR_AREA] = {"EditArea_Custom_Layout", "MVLayoutEditor"};
}

// Returns 0 while the parameter area has no frame yet. controlPosition takes that 0 as "width
// unknown" and does not try to fit the left group.
int LayoutCardsView::barWidth() const
{
    auto it = frameArea.find(PARAM_AREA);
    return it == frameArea.end() ? 0 : it->second.size.width();
}

// Final position of a control in a bar of width W. Left group controls go through fitRow once
// measured; right group controls keep their written place, since m_overflowShift holds left group
// keys only. The shift is used for the left group just while W is 0 or nothing has been measured.
QPoint LayoutCardsView::controlPosition(const std::string &key, int W) const
{
    // Where the left group would reach the layout commands at the right edge, its gaps close up.
    for (std::size_t i = 0; i < std::size(LEFT_GROUP) && i < m_leftRow.size() && W > 0; ++i)
        if (key == LEFT_GROUP[i]) {
            // The left group may extend to one blank space before the Setting button, the leftmost
            // command. With W = 1000, buttons of 30 and blanks of 10, that button is at 1000 - 120
            // - 40 = 840, so the room ends at 830.
            const int room = writtenPosition("ButtonLayoutSetting", W).x() - kBlankSpaceWidth;
            // The whole row is fitted again for each control and its own entry taken; index i is
            // valid because m_leftRow is filled in LEFT_GROUP order. Only x is fitted, y stays as
            // written.
            return {core::fitRow(m_leftRow, room, LEFT_GROUP_MIN_GAP)[i], writtenPosition(key, W).y()};
        }
    auto shift = m_overflowShift.find(key);
    return writtenPosition(key, W) + QPoint(shift == m_overflowShift.end() ? 0 : shift->second, 0);
}

// The nominal place of a control, before any measured width is considered. Left group x values do
// not depend on W, right group x values do; y centres each kind by its own height. A key not
// listed here gets (0, 0).
QPoint LayoutCardsView::writtenPosition(const std::string &key, int W) const
{
    const core::ScreenDimensions &d = dims();
    const int H = d.layoutParameterHeight;
    const int b = d.ctrlButtonSize;
    const int s = kBlankSpaceWidth;
    const int labelY = (H - d.layoutLabelHeight) / 2;
    const int buttonY = (H - b) / 2;

    if (key == "LabelDivision")
        return {s, labelY};
    if (key == "ComboDivision")
        return {s + 110, (H - d.layoutEntryHeight) / 2};
    if (key == "ButtonParamDecision")
        return {s + 300 + s, buttonY};
    // The Layout Filter takes the slot after the division filter; what follows moves right by the
    // room it measures (see measureLeftGroup).
    if (key == "LabelLayoutFilter")
        return {s + 320 + b + 2 * s, labelY};
    // The filter label, the filter box and the data label share one written x; with blanks of 10
    // and buttons of 30 it is 10 + 320 + 30 + 20 = 380. They are separated only by the row
    // placement, so the filter controls must not be placed straight from here.
    if (key == "EntryLayoutFilter")
        return {s + 320 + b + 2 * s, (H - d.layoutEntryHeight) / 2};
    if (key == "LabelData")
        return {s + 320 + b + 2 * s, labelY};
    // The data label keeps 100 pixels plus a blank before the first file button; from there each
    // button is one button width and one blank further right, so 520, 560, 600 and 640 with
    // buttons of 30 and blanks of 10.
    if (key == "ButtonDataSave")
        return {s + 320 + 2 * b + 100 + 3 * s, buttonY};
    if (key == "ButtonDataLoad")
        return {s + 320 + 3 * b + 100 + 4 * s, buttonY};
    if (key == "ButtonDataImport")
        return {s + 320 + 4 * b + 100 + 5 * s, buttonY};
    if (key == "ButtonDataPrint")
        return {s + 320 + 5 * b + 100 + 6 * s, buttonY};
    // The layout commands hang from the right edge, Trash outermost.
    if (key == "ButtonLayoutSetting")
        return {W - 4 * b - 4 * s, buttonY};
    if (key == "ButtonLayoutNew")
        return {W - 3 * b - 3 * s, buttonY};
    if (key == "ButtonLayoutCopy")
        return {W - 2 * b - 2 * s, buttonY};
    // Leaves one blank at the right edge: at W = 1000, with buttons of 30 and blanks of 10, Trash
    // covers 960 to 990, Copy starts at 920 and New at 880.
    if (key == "ButtonLayoutTrash")
        return {W - b - s, buttonY};
    return {};
}

// Turns the real control widths into a row of (written x, room) and keeps two results: the shift
// of each control from its written x, and the row itself for fitting at any later bar width. Every
// left group control must exist and have its final size, as the widths are read without a null
// check.
void LayoutCardsView::measureLeftGroup()
{
    std::vector<core::RowControl> row;
    for (const char *key : LEFT_GROUP) {
        QWidget *w = widgets[key];
        auto *label = qobject_cast<QLabel *>(w);
        // A label counts with the room its text needs, not with its present widget width; other
        // controls count with their width.
        const int room = label ? ui::labelRoom(label, {label->text()})
                               : w->width() + (qobject_cast<QLineEdit *>(w) ? FILTER_GAP : 0);
        // Width 0 is enough here, because no left group position uses W.
        row.push_back({writtenPosition(key, 0).x(), room});
    }
    const std::vector<int> xs = core::placeRow(row);
    for (std::size_t i = 0; i < row.size(); ++i)
        m_overflowShift[LEFT_GROUP[i]] = xs[i] - row[i].x;
    m_leftRow = row;
}

// Moves one control to its place for the present bar width. It uses find rather than operator[],
// so an unknown key adds no entry, and a control not yet created is skipped.
void LayoutCardsView::setWidgetPlace(const std::string &key)
{
    auto it = widgets.find(key);
    if (it == widgets.end() || !it->second)
        return;
    it->second->move(controlPosition(key, barWidth()));
}

// Builds a flat icon button of fixed square size. m_tooltips must already exist, since the tooltip
// is registered here. The caller stores the button in `widgets` and connects it.
QWidget *LayoutCardsView::imageButton(QWidget *area, const std::string &key, const std::string &image,
                                         const QString &tooltip)
{
    const int b = dims().ctrlButtonSize;
    auto *button = new QPushButton(area);
    button->setObjectName(qs(key));
    button->setAccessibleName(qs(image)); // its text is the image key, shown only as its name
    button->setFlat(true);
    // A click leaves the keyboard focus where it was, for instance in the filter box, and Tab
    // passes the button by.
    button->setFocusPolicy(Qt::NoFocus);
    // An image missing from the set gives a placeholder of the button's size, so the button still
    // shows and works.
    auto img = btnImage.find(image);
    const QPixmap pixmap = img != btnImage.end()
                               ? img->second
                               : QPixmap::fromImage(ui::ScreenImages::placeholderImage(QSize(b, b)));
    button->setIcon(ui::ScreenImages::sharpIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setFixedSize(b, b);
    ui::setStyleName(button, qs(std::string(EDITOR_AREA) + "_Button.TLabel"));
    m_tooltips->regWidgetPopup(button, tooltip);
    return button;
}

// Creates the controls of the bar and the card canvas, then sizes, measures, places and shows them
// in that order. Without frames for both areas it does nothing, and the controls stay null.
void LayoutCardsView::placeWidgets()
{
    auto param = frameArea.find(PARAM_AREA);
    auto editor = frameArea.find(EDITOR_AREA);
    if (param == frameArea.end() || editor == frameArea.end())
        return;
    QFrame *bar = param->second.inFrame;

    // Comes before the first imageButton call, which registers its tooltip here.
    m_tooltips = std::make_unique<ui::TooltipController>(dialog, areaColour(colorPattern, "POPUP_VIEW", true),
                                                         areaColour(colorPattern, "POPUP_VIEW", false));

    const core::ScreenDimensions &d = dims();
    const QFont labelFont = ui::toQFont(core::ScreenFonts::makeFont(d.layoutParameterFont));
    const QString labelStyle = qs(std::string(EDITOR_AREA) + ".TLabel");

    auto *division = new QLabel(tr("Division :"), bar);
    division->setFont(labelFont);
    ui::setStyleName(division, labelStyle);
    widgets["LabelDivision"] = division;

    auto *combo = new QComboBox(bar);
    combo->setEditable(false);
    combo->setFont(ui::toQFont(core::ScreenFonts::makeFont(d.layoutEntryFont)));
    // Takes focus on a click, so arrow keys and typed digits choose an entry.
    combo->setFocusPolicy(Qt::StrongFocus);
    // The blank first entry stands for no division chosen. It also makes index and number agree:
    // index 5 shows "5", up to 32.
    combo->addItem(QString());
    for (int n = 1; n <= 32; ++n)
        combo->addItem(QString::number(n));
    combo->setCurrentIndex(0);
    ui::setStyleName(combo, qs(std::string(EDITOR_AREA) + "_Entry.TEntry"));
    combo->setFixedWidth(ui::tkComboWidth(combo, 18));
    widgets["ComboDivision"] = combo;

    struct ButtonDef {
        const char *key;
        const char *image;
        QString tooltip;
        CollectionCommand command;
    };
    const ButtonDef files[] = {
        {"ButtonDataSave", "icon_mem_in", tr("Save Layout"), CollectionCommand::Save},
        {"ButtonDataLoad", "icon_mem_out", tr("Load Layout"), CollectionCommand::Load},
        {"ButtonDataImport", "icon_mem_import", tr("Import Layout Package"), CollectionCommand::Import},
        {"ButtonDataPrint", "icon_print", tr("Print or export the layouts as PDF"), CollectionCommand::Print},
    };
    // The order in this table does not decide where the buttons stand; writtenPosition does.
    // Setting comes last here but is the leftmost of the four.
    const ButtonDef commands[] = {
        {"ButtonLayoutNew", "icon_new", tr("Add a new layout"), CollectionCommand::NewLayout},
        {"ButtonLayoutCopy", "icon_copy", tr("Copy the selected layout"), CollectionCommand::CopyLayout},
        {"ButtonLayoutTrash", "icon_trash", tr("Delete the selected layouts"), CollectionCommand::DeleteLayout},
        {"ButtonLayoutSetting", "icon_settings", tr("Edit the selected layout"), CollectionCommand::EditLayout},
    };
    // A QPushButton reports a click when the left button, pressed on it, is released over it; the
    // click triggers the main window's action for the command.
    const auto makeButton = [&](const ButtonDef &def) {
        QWidget *w = imageButton(bar, def.key, def.image, def.tooltip);
        // The cast holds because imageButton creates a QPushButton. The button is tied to the
        // shared action of its command, so nothing here carries the command out.
        bindButton(static_cast<QPushButton *>(w), owner.collectionAction(def.command));
        widgets[def.key] = w;
    };
    // Not made through makeButton, because it has no collection command: its click is handled in
    // this class and reads the combo box.
    QWidget *decision = imageButton(bar, "ButtonParamDecision", "icon_ok", tr("Filter"));
    connect(static_cast<QPushButton *>(decision), &QPushButton::clicked, this,
            &LayoutCardsView::onButtonParamDecisionClicked);
    widgets["ButtonParamDecision"] = decision;

    auto *filterLabel = new QLabel(tr("Layout Filter :"), bar);
    filterLabel->setFont(labelFont);
    ui::setStyleName(filterLabel, labelStyle);
    widgets["LabelLayoutFilter"] = filterLabel;
    // Filters as the user types; together with the division filter.
    auto *filter = new QLineEdit(bar);
    filter->setFont(ui::toQFont(core::ScreenFonts::makeFont(d.layoutEntryFont)));
    filter->setPlaceholderText(tr("part of a name"));
    filter->setClearButtonEnabled(true);
    filter->setAccessibleName(tr("Layout Filter"));
    // Room for the characters, the frame's margins and the clear button, which is about a line high.
    filter->setFixedWidth(filter->fontMetrics().horizontalAdvance(QLatin1Char('0')) * FILTER_CHARS +
                          filter->fontMetrics().height() + 2 * kBlankSpaceWidth);
    ui::setStyleName(filter, qs(std::string(EDITOR_AREA) + "_Entry.TEntry"));
    // textChanged also fires for the clear button and for text set by code, so the name filter
    // follows those too. An empty box passes an empty string.
    connect(filter, &QLineEdit::textChanged, this,
            [this](const QString &text) { owner.filterByName(text.toStdString()); });
    widgets["EntryLayoutFilter"] = filter;
    filterLabel->setBuddy(filter);

    auto *data = new QLabel(tr("Layout Data"), bar);
    data->setFont(labelFont);
    ui::setStyleName(data, labelStyle);
    widgets["LabelData"] = data;
    for (const auto &def : files)
        makeButton(def);
    for (const auto &def : commands)
        makeButton(def);

    // The scrolled card canvas fills LAYOUT_EDITOR_AREA.
    QFrame *inner = createInFrame(editor->second.inFrame);
    auto *canvas = new ui::TaggedCanvas(inner);
    canvas->setObjectName(QStringLiteral("CanvasLayout"));
    canvas->setBackground(areaColour(colorPattern, EDITOR_AREA, true));
    // The scroll bar is kept because resizeWorkarea hands it to canvasResize at each resize.
    canvasVScroll = createScroll(inner, canvas);
    widgets["CanvasLayout"] = canvas;

    // Sizes must be settled before measureLeftGroup reads them. The canvas is left out of this
    // list and the next; resizeWorkarea sizes it.
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecision", "LabelLayoutFilter",
                            "EntryLayoutFilter", "LabelData", "ButtonDataSave", "ButtonDataLoad", "ButtonDataImport",
                            "ButtonDataPrint", "ButtonLayoutNew", "ButtonLayoutCopy", "ButtonLayoutTrash",
                            "ButtonLayoutSetting"})
        widgets[key]->adjustSize();
    measureLeftGroup();
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecision", "LabelLayoutFilter",
                            "EntryLayoutFilter", "LabelData", "ButtonDataSave", "ButtonDataLoad", "ButtonDataImport",
                            "ButtonDataPrint", "ButtonLayoutNew", "ButtonLayoutCopy", "ButtonLayoutTrash",
                            "ButtonLayoutSetting"}) {
        setWidgetPlace(key);
        // A child created under a parent that is already visible stays hidden until it is shown
        // explicitly.
        widgets[key]->show();
    }
}

// Areas are resized first, because the control positions depend on the bar width in frameArea. The
// left group is fitted from the row measured in placeWidgets, so a control whose text or width
// changes later needs measureLeftGroup again.
void LayoutCardsView::replaceWidgets()
{
    resizeLayout();
    resizeWorkarea();
    // The right-aligned group follows the new width; the left group stays where it is unless it
    // would reach the right group, where its gaps close up.
    for (const char *key : {"ButtonLayoutSetting", "ButtonLayoutNew", "ButtonLayoutCopy", "ButtonLayoutTrash"})
        setWidgetPlace(key);
    for (const char *key : LEFT_GROUP)
        setWidgetPlace(key);
}

// The division filter applies on this click, not when the combo box changes, unlike the name
// filter. The blank entry and a missing combo box both pass an empty string.
void LayoutCardsView::onButtonParamDecisionClicked()
{
    auto *combo = qobject_cast<QComboBox *>(widgets["ComboDivision"].data());
    owner.filterByDivision(combo ? combo->currentText().toStdString() : std::string());
}

} // namespace kiv::views
