// The layout editor's display options.
#include "ui/views/display_options_bar.hpp"

#include "core/control_row.hpp"
#include "core/editor_view_options.hpp"
#include "ui/framework/text_fit.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QCheckBox>
#include <QPushButton>

namespace kiv::views {

namespace {

// Common prefix of the style names: the constructor appends ".TLabel" for the texts and
// "_Entry.TEntry" for the boxes.
constexpr char BUTTON_AREA[] = "CUSTOM_EDITOR_BUTTON_AREA";
// The bar is as high as the canvas strip; its controls sit in one row.
constexpr int BAR_HEIGHT = 60;
// With a bar height of 60 this gives (60 - 20) / 2 + 5 = 25.
constexpr int ROW_Y = (BAR_HEIGHT - 20) / 2 + 5;
// The controls, left to right, at their written x.
const struct {
    // Name in the editor's widget table. placeRow looks each control up by it, so a key here must
    // match the one the constructor builds the widget under.
    const char *key;
    int x;
} ROW[] = {{"ButtonCheckGridLine", 20}, {"LabelGridLine", 45},   {"ButtonCheckGuideLine", 185},
           {"LabelGuideLine", 210},     {"LabelGridLineH", 410}, {"ComboGridLineH", 490},
           {"LabelGridLineV", 550},     {"ComboGridLineV", 630}};

// The least room between two controls of a packed row.
constexpr int MIN_GAP = 4;

} // namespace

// The build order matters: frames first, then checks, texts and division boxes, and only then
// placeRow, which finds all eight row controls by key and measures them. The bar is a Qt child of
// the editor, which therefore deletes it.
DisplayOptionsBar::DisplayOptionsBar(CustomLayoutEditor &editor, QWidget *area) : QObject(&editor), m_editor(editor)
{
    auto &widgets = editor.widgets;
    QFrame *frame = CustomLayoutEditor::plainFrame(area, "GuideFrame", "LAYOUT_EDITOR_AREA.TFrame");
    widgets["GuideFrame"] = frame;
    QFrame *inner = CustomLayoutEditor::plainFrame(frame, "GuideInnerFrame", "");
    widgets["GuideInnerFrame"] = inner;

    const int font = editor.dims().layoutInfoParameterFont;
    const std::string labelStyle = std::string(BUTTON_AREA) + ".TLabel";
    const std::string checkStyle = "LAYOUT_PARAM_AREA_Button.TLabel";
    // Real check boxes, drawn by the platform style at any scale; they keep the written room of
    // the check images they replace.
    const QSize room = editor.chkImage["Off"].size() + QSize(4, 4);
    QCheckBox *grid = editor.checkBox(inner, "ButtonCheckGridLine", room, checkStyle, tr("Show or hide the grid lines"));
    // clicked is raised by a click but not by setChecked, so showOptions can set the box from the
    // model without running toggleGrid again.
    connect(grid, &QCheckBox::clicked, this, &DisplayOptionsBar::toggleGrid);
    editor.label(inner, "LabelGridLine", tr("Show Grid Line"), labelStyle, font);
    QCheckBox *guides = editor.checkBox(inner, "ButtonCheckGuideLine", room, checkStyle, tr("Show or hide the division guide lines"));
    connect(guides, &QCheckBox::clicked, this, &DisplayOptionsBar::toggleGuides);
    editor.label(inner, "LabelGuideLine", tr("Show Division Guide Line"), labelStyle, font);
    // Each box is named by the text beside it.
    grid->setAccessibleName(tr("Show Grid Line"));
    guides->setAccessibleName(tr("Show Division Guide Line"));

    // QT_TR_NOOP only marks the texts for translation; tr(div.text) in the loop looks them up when
    // the bar is built.
    const struct {
        const char *labelKey;
        const char *text;
        const char *comboKey;
    } divisions[] = {{"LabelGridLineH", QT_TR_NOOP("H division"), "ComboGridLineH"},
                     {"LabelGridLineV", QT_TR_NOOP("V division"), "ComboGridLineV"}};
    for (const auto &div : divisions) {
        QLabel *label = editor.label(inner, div.labelKey, tr(div.text), labelStyle, font);
        auto *box = new QComboBox(inner);
        box->setAccessibleName(tr(div.text));
        label->setBuddy(box);
        box->setObjectName(QString::fromLatin1(div.comboKey));
        box->setEditable(false);
        // Choosing a division leaves the keyboard focus where it was, so keys that need the focus
        // on the canvas go on working afterwards.
        box->setFocusPolicy(Qt::NoFocus);
        CustomLayoutEditor::setFontSize(box, font);
        for (int n = core::GUIDE_DIV_MIN; n <= core::GUIDE_DIV_MAX; ++n)
            box->addItem(QString::number(n));
        ui::setStyleName(box, QString::fromStdString(std::string(BUTTON_AREA) + "_Entry.TEntry"));
        // The width is worked out from the box itself, so its font, items and style name are set
        // before this. With the width fixed, adjustSize can only change the height.
        box->setFixedWidth(ui::tkComboWidth(box, 3));
        box->adjustSize();
        // activated: a choice of the user, not the boxes following the model.
        connect(box, &QComboBox::activated, this, &DisplayOptionsBar::takeDivisions);
        widgets[div.comboKey] = box;
    }
    // No width limit yet: the controls go to their written x.
    placeRow(0);
    showOptions();
}

// Measures the controls in ROW order, lets the core helpers choose the x positions and moves the
// widgets there. Only x depends on the width. With a width of 700, fitRow gets 700 - 20 = 680,
// which leaves 20 free on the right.
void DisplayOptionsBar::placeRow(int width)
{
    std::vector<core::RowControl> row;
    for (const auto &control : ROW) {
        QWidget *w = m_editor.widget(control.key);
        auto *text = qobject_cast<QLabel *>(w);
        // A text counts with the room its wording needs, not with its present widget width; a
        // check or box counts with its actual width.
        row.push_back({control.x, text ? ui::labelRoom(text, {text->text()}) : w->width()});
    }
    // A narrow guide frame packs the row; the last control keeps the first one's margin.
    const std::vector<int> xs = width > 0 ? core::fitRow(row, width - ROW[0].x, MIN_GAP) : core::placeRow(row);
    // The positions come back in the order the controls went in, so index i means the same control
    // in `row`, `xs` and ROW.
    for (std::size_t i = 0; i < row.size(); ++i)
        m_editor.widget(ROW[i].key)->move(xs[i], ROW_Y);
}

// Flips the option held by the canvas rather than reading the check box, so it gives the same
// result whoever calls it. showOptions then makes the box agree, and the lines are redrawn last
// because setGridLine only stores the flag.
void DisplayOptionsBar::toggleGrid()
{
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    canvas->setGridLine(!canvas->options().showGrid);
    showOptions();
    canvas->drawLines();
}

void DisplayOptionsBar::toggleGuides()
{
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    canvas->setGuideLine(!canvas->options().showGuides);
    showOptions();
    canvas->drawLines();
}

void DisplayOptionsBar::takeDivisions()
{
    // Both boxes are read whichever one changed, since the canvas takes columns and rows as a
    // pair.
    auto *h = qobject_cast<QComboBox *>(m_editor.widget("ComboGridLineH"));
    auto *v = qobject_cast<QComboBox *>(m_editor.widget("ComboGridLineV"));
    if (!h || !v)
        return;
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    canvas->setGuideDivisions(h->currentText().toInt(), v->currentText().toInt());
    canvas->drawLines();
}

// Copies the canvas options into the controls, never the other way. Neither setChecked nor
// setCurrentIndex raises the signals connected here (clicked, activated), so no option is changed
// and nothing is redrawn. Controls that are not found are passed over.
void DisplayOptionsBar::showOptions()
{
    const CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    if (!canvas)
        return;
    const core::EditorViewOptions &options = canvas->options();
    if (auto *b = qobject_cast<QCheckBox *>(m_editor.widget("ButtonCheckGridLine")))
        b->setChecked(options.showGrid);
    if (auto *b = qobject_cast<QCheckBox *>(m_editor.widget("ButtonCheckGuideLine")))
        b->setChecked(options.showGuides);
    // The box lists its numbers upwards from GUIDE_DIV_MIN, so value minus one is the right row
    // only while that minimum is 1: 3 columns then select index 2.
    if (auto *h = qobject_cast<QComboBox *>(m_editor.widget("ComboGridLineH")))
        h->setCurrentIndex(options.guideColumns - 1);
    if (auto *v = qobject_cast<QComboBox *>(m_editor.widget("ComboGridLineV")))
        v->setCurrentIndex(options.guideRows - 1);
}

} // namespace kiv::views
