// The card view of the Layout Setting view: parameter bar controls, their placement and messages,
// and the scrolled card canvas.
#include "ui/views/layout_setting_view_card_area.hpp"

#include "ui/views/collection_actions.hpp"

#include "core/control_row.hpp"
#include "ui/framework/image_factory.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/text_fit.hpp"
#include "ui/framework/tooltip_controller.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace kiv::views {

namespace {

// Builds the card view: a parameter bar with a division filter and image buttons, above a scrolled
// canvas. The constructor registers the widget keys and loads the images; _place_widget_() then
// creates the controls, measures the left group and moves each control to its place. Positions
// come from a fixed formula per key, plus a shift for the left group where label texts need more
// room. On a resize the canvas follows its area and the right-hand buttons follow the bar's width.
// Most buttons trigger an action supplied by the owner, while the filter button passes on the
// combo box's text.
constexpr char PARAM_AREA[] = "LAYOUT_PARAM_AREA";
// Names the canvas area and also serves as the prefix of the style names given to the controls in
// the bar.
constexpr char EDITOR_AREA[] = "LAYOUT_EDITOR_AREA";
// The filter and file controls, left to right.
const char *const LEFT_GROUP[] = {"LabelDivision", "ComboDivision",  "ButtonParamDecition", "LabelData",
                                  "ButtonDataSave", "ButtonDataLoad", "ButtonDataImport", "ButtonDataPrint"};

QString qs(const std::string &s) { return QString::fromStdString(s); }

// An area the pattern does not hold gives a null string instead of a colour.
QString areaColour(const core::ColorPattern &pattern, const std::string &area, bool background)
{
    const core::AreaColor *c = core::screen_color::find(pattern, area);
    if (!c)
        return {};
    return qs(background ? c->background : c->foreground);
}

} // namespace

// ---------------------------------------------------------------- class_LayoutStandard

class_LayoutStandard::class_LayoutStandard(const std::string &size_mode_, std::shared_ptr<log::Logger> alog_,
                                           QObject *parent)
    : ui::class_WorkArea(size_mode_, std::move(alog_), parent)
{
}

// Both steps go by the name CanvasLayout, the key under which class_LayoutCustom stores its canvas
// in Widget.
void class_LayoutStandard::_resize_workarea_()
{
    _set_canvas_frame_size_(EDITOR_AREA, "CanvasLayout");
    _canvas_resize_(EDITOR_AREA, "CanvasLayout", canvas_v_scroll);
}

// ---------------------------------------------------------------- class_LayoutCustom

class_LayoutCustom::class_LayoutCustom(ViewOwner &owner_, const ui::AreaFrame &parent_frame_,
                                       const std::string &size_mode_, std::shared_ptr<log::Logger> alog_,
                                       const core::ColorPattern &color_pattern_, QObject *parent)
    : class_LayoutStandard(size_mode_, std::move(alog_), parent), owner(owner_)
{
    _area_name_ = "EditArea_Custom_Layout";
    // The keys exist from the start with null widgets, and setWidget_place() skips a null entry,
    // so a control that has not been created yet is left alone.
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecition", "LabelData", "ButtonDataSave",
                            "ButtonDataLoad", "ButtonDataImport", "ButtonDataPrint", "ButtonLayoutSetting", "ButtonLayoutNew",
                            "ButtonLayoutCopy", "ButtonLayoutTrash", "CanvasLayout"})
        Widget[key] = nullptr;
    _layout_();
    color_pattern = color_pattern_;
    parent_frame = parent_frame_;
    dialog = owner.mainWindow();

    // The images are loaded for the normalised size mode and kept in btn_image, where
    // imageButton() looks them up by name.
    ui::kiv_clinet_main_screen_image images(core::sizeModeName(core::normalizeSizeMode(size_mode)));
    btn_image = images.defineBtnIcon("LAYOUT_SETTING");
}

// Defined here because the header only forward-declares TooltipController, and destroying the
// unique_ptr needs the complete type.
class_LayoutCustom::~class_LayoutCustom() = default;

void class_LayoutCustom::_layout_()
{
    Layout = core::AreaLayout{};
    Layout.orientation = core::VERTICAL;
    Layout.structure = {PARAM_AREA, EDITOR_AREA};
    Layout.area_size[PARAM_AREA] = {core::ABSOLUTE, double(dims().LayoutParameter_Height_)};
    Layout.area_size[EDITOR_AREA] = {core::RELATIVE, 1.0};
    Layout.widget[PARAM_AREA] = {"EditArea_Custom_Layout", "MVLayoutParameter"};
    Layout.widget[EDITOR_AREA] = {"EditArea_Custom_Layout", "MVLayoutEditor"};
}

// Gives 0 while the bar's frame does not exist.
int class_LayoutCustom::barWidth() const
{
    auto it = FrameArea.find(PARAM_AREA);
    return it == FrameArea.end() ? 0 : it->second.Size.width();
}

// Only keys measured by measureLeftGroup() have a shift; the others, and all keys before the
// measuring, keep their written position.
QPoint class_LayoutCustom::controlPosition(const std::string &key, int W) const
{
    auto shift = m_overflowShift.find(key);
    return writtenPosition(key, W) + QPoint(shift == m_overflowShift.end() ? 0 : shift->second, 0);
}

// The left group counts from the left edge and ignores W. With b = 30 and s = 8, LabelData starts
// at 8 + 320 + 30 + 16 = 374, ButtonDataSave at 8 + 320 + 60 + 100 + 24 = 512, and each following
// file button is b + s = 38 further on. An unknown key gives (0, 0).
QPoint class_LayoutCustom::writtenPosition(const std::string &key, int W) const
{
    const core::ScreenDimensions &d = dims();
    const int H = d.LayoutParameter_Height_;
    const int b = d.CtrlButton_Size_;
    const int s = blank_space_w;
    // Half of the height left over goes above the control: a 30 pixel button in a 50 pixel bar
    // sits at y = 10.
    const int labelY = (H - d.LayoutLabel_Height_) / 2;
    const int buttonY = (H - b) / 2;

    if (key == "LabelDivision")
        return {s, labelY};
    if (key == "ComboDivision")
        return {s + 110, (H - d.LayoutEnty_Height_) / 2};
    if (key == "ButtonParamDecition")
        return {s + 300 + s, buttonY};
    if (key == "LabelData")
        return {s + 320 + b + 2 * s, labelY};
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
    if (key == "ButtonLayoutTrash")
        return {W - b - s, buttonY};
    return {};
}

// Needs the left group's widgets to exist and to have their final sizes, since they are used here
// without a null check. Labels count with the room their text needs, other controls with their
// current width.
void class_LayoutCustom::measureLeftGroup()
{
    std::vector<core::RowControl> row;
    for (const char *key : LEFT_GROUP) {
        QWidget *w = Widget[key];
        auto *label = qobject_cast<QLabel *>(w);
        // The bar width can be 0 here because these positions do not depend on it.
        row.push_back({writtenPosition(key, 0).x(), label ? ui::labelRoom(label, {label->text()}) : w->width()});
    }
    const std::vector<int> xs = core::placeRow(row);
    // Keeps the difference rather than the position, so controlPosition() can add it to the
    // formula: a control written at 374 and placed at 390 gets a shift of 16.
    for (std::size_t i = 0; i < row.size(); ++i)
        m_overflowShift[LEFT_GROUP[i]] = xs[i] - row[i].x;
}

void class_LayoutCustom::setWidget_place(const std::string &key)
{
    auto it = Widget.find(key);
    if (it == Widget.end() || !it->second)
        return;
    it->second->move(controlPosition(key, barWidth()));
}

// Requires m_tooltips, so the tooltip controller has to be created before the first button. The
// button becomes a child of `area`, which owns it.
QWidget *class_LayoutCustom::imageButton(QWidget *area, const std::string &key, const std::string &image,
                                         const QString &tooltip)
{
    const int b = dims().CtrlButton_Size_;
    auto *button = new QPushButton(area);
    button->setObjectName(qs(key));
    button->setAccessibleName(qs(image)); // its text is the image key, shown only as its name
    button->setFlat(true);
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    auto img = btn_image.find(image);
    // A missing image is replaced by a placeholder of the button's size, so the control still
    // appears and works.
    const QPixmap pixmap = img != btn_image.end()
                               ? img->second
                               : QPixmap::fromImage(ui::kiv_clinet_main_screen_image::placeholderImage(QSize(b, b)));
    button->setIcon(QIcon(pixmap));
    // Without this the icon would be drawn at the style's default icon size instead of the image's
    // own.
    button->setIconSize(pixmap.size());
    // The fixed size keeps the later adjustSize() from changing the button, so it matches the b
    // used in writtenPosition().
    button->setFixedSize(b, b);
    ui::setStyleName(button, qs(std::string(EDITOR_AREA) + "_Button.TLabel"));
    m_tooltips->reg_widget_popup(button, tooltip);
    return button;
}

// Does nothing unless both frames exist. The order matters: tooltips before buttons, all controls
// before measuring, and measuring before placing.
void class_LayoutCustom::_place_widget_()
{
    auto param = FrameArea.find(PARAM_AREA);
    auto editor = FrameArea.find(EDITOR_AREA);
    if (param == FrameArea.end() || editor == FrameArea.end())
        return;
    QFrame *bar = param->second.InFrame;

    m_tooltips = std::make_unique<ui::TooltipController>(dialog, areaColour(color_pattern, "POPUP_VIEW", true),
                                                         areaColour(color_pattern, "POPUP_VIEW", false));

    const core::ScreenDimensions &d = dims();
    const QFont labelFont = ui::toQFont(core::screen_font::_set_font_(d.LayoutParameter_Font_));
    const QString labelStyle = qs(std::string(EDITOR_AREA) + ".TLabel");

    auto *division = new QLabel(QStringLiteral("Division :"), bar);
    division->setFont(labelFont);
    ui::setStyleName(division, labelStyle);
    Widget["LabelDivision"] = division;

    auto *combo = new QComboBox(bar);
    combo->setEditable(false);
    combo->setFont(ui::toQFont(core::screen_font::_set_font_(d.LayoutEntry_Font_)));
    // Takes focus on a click, so arrow keys and typed digits choose an entry.
    combo->setFocusPolicy(Qt::StrongFocus);
    // The blank first entry makes each later index equal its number: index 5 is "5". It is also
    // the initial choice.
    combo->addItem(QString());
    for (int n = 1; n <= 32; ++n)
        combo->addItem(QString::number(n));
    combo->setCurrentIndex(0);
    ui::setStyleName(combo, qs(std::string(EDITOR_AREA) + "_Entry.TEntry"));
    // Fixed before the measuring step, which takes this width as the room the combo box needs.
    combo->setFixedWidth(ui::tkComboWidth(combo, 18));
    Widget["ComboDivision"] = combo;

    // Japanese tooltips are kept as UTF-8 literals.
    const auto u8 = [](const char *s) { return QString::fromUtf8(s); };
    // Describes a button whose click maps directly to a collection command. The filter button is
    // made separately because it must read the combo box first.
    struct ButtonDef {
        const char *key;
        const char *image;
        QString tooltip;
        CollectionCommand command;
    };
    const ButtonDef files[] = {
        {"ButtonDataSave", "icon_mem_in", QStringLiteral("Save Layout"), CollectionCommand::Save},
        {"ButtonDataLoad", "icon_mem_out", QStringLiteral("Load Layout"), CollectionCommand::Load},
        {"ButtonDataImport", "icon_mem_import", QStringLiteral("Import Layout Package"), CollectionCommand::Import},
        {"ButtonDataPrint", "icon_print", tr("Print or export the layouts as PDF"), CollectionCommand::Print},
    };
    // The order here is the order of creation, not of display: ButtonLayoutSetting comes last but
    // stands leftmost in its group, since places are looked up by key.
    const ButtonDef commands[] = {
        {"ButtonLayoutNew", "icon_new", u8("レイアウト新規追加"), CollectionCommand::NewLayout},
        {"ButtonLayoutCopy", "icon_copy", u8("レイアウト複製"), CollectionCommand::CopyLayout},
        {"ButtonLayoutTrash", "icon_trash", u8("レイアウト削除"), CollectionCommand::DeleteLayout},
        {"ButtonLayoutSetting", "icon_settings", u8("レイアウト設定"), CollectionCommand::EditLayout},
    };
    // A QPushButton reports a click when the left button, pressed on it, is released over it; the
    // click triggers the main window's action for the command.
    const auto makeButton = [&](const ButtonDef &def) {
        QWidget *w = imageButton(bar, def.key, def.image, def.tooltip);
        // The cast holds because imageButton() creates a QPushButton and returns it as a QWidget.
        bindButton(static_cast<QPushButton *>(w), owner.collectionAction(def.command));
        Widget[def.key] = w;
    };
    QWidget *decision = imageButton(bar, "ButtonParamDecition", "icon_ok", u8("絞り込み"));
    connect(static_cast<QPushButton *>(decision), &QPushButton::clicked, this,
            &class_LayoutCustom::_ButtonParamDecition_clicked_);
    Widget["ButtonParamDecition"] = decision;

    auto *data = new QLabel(QStringLiteral("Layout Data"), bar);
    data->setFont(labelFont);
    ui::setStyleName(data, labelStyle);
    Widget["LabelData"] = data;
    for (const auto &def : files)
        makeButton(def);
    for (const auto &def : commands)
        makeButton(def);

    // The scrolled card canvas fills LAYOUT_EDITOR_AREA.
    QFrame *inner = _create_InFrame_(editor->second.InFrame);
    auto *canvas = new ui::TaggedCanvas(inner);
    canvas->setObjectName(QStringLiteral("CanvasLayout"));
    canvas->setBackground(areaColour(color_pattern, EDITOR_AREA, true));
    // Kept as a member because _resize_workarea_() passes the scrollbar on when it resizes the
    // canvas.
    canvas_v_scroll = _create_scroll_(inner, canvas);
    Widget["CanvasLayout"] = canvas;

    // Sizes come first, as measureLeftGroup() reads the widths and a shift may move the controls
    // that follow a long label.
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecition", "LabelData", "ButtonDataSave",
                            "ButtonDataLoad", "ButtonDataImport", "ButtonDataPrint", "ButtonLayoutNew", "ButtonLayoutCopy",
                            "ButtonLayoutTrash", "ButtonLayoutSetting"})
        Widget[key]->adjustSize();
    measureLeftGroup();
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecition", "LabelData", "ButtonDataSave",
                            "ButtonDataLoad", "ButtonDataImport", "ButtonDataPrint", "ButtonLayoutNew", "ButtonLayoutCopy",
                            "ButtonLayoutTrash", "ButtonLayoutSetting"}) {
        setWidget_place(key);
        // Controls added to a bar that is already visible stay hidden until shown.
        Widget[key]->show();
    }
}

// The areas are laid out again before the canvas and the buttons are adjusted, because both take
// their sizes from them. When the bar grows from 1000 to 1200 pixels, Trash moves right by the
// same 200.
void class_LayoutCustom::_replace_widget_()
{
    resize_layout();
    _resize_workarea_();
    // Only the right-aligned group follows the new width; the left group stays where it is.
    for (const char *key : {"ButtonLayoutSetting", "ButtonLayoutNew", "ButtonLayoutCopy", "ButtonLayoutTrash"})
        setWidget_place(key);
}

// The filter is applied on this click, not when the combo box changes. The text is passed on as
// shown, so the blank entry arrives as an empty string, as it also does if there is no combo box.
void class_LayoutCustom::_ButtonParamDecition_clicked_()
{
    auto *combo = qobject_cast<QComboBox *>(Widget["ComboDivision"].data());
    owner.filterByDivision(combo ? combo->currentText().toStdString() : std::string());
}

} // namespace kiv::views
