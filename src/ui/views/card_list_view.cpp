// The card list's page: its strips, controls and the scrolled card canvas.
#include "ui/views/card_list_view.hpp"

#include "ui/framework/design_row_layout.hpp"
#include "ui/framework/image_factory.hpp"
#include "ui/framework/scroll_bars.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/text_fit.hpp"
#include "ui/framework/tooltip_controller.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/collection_actions.hpp"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kiv::views {

namespace {

// Builds the card list's page as a column of title strip, parameter bar and card area, the last
// taking the spare height. The constructor loads the button images and makes the tooltip
// controller before the bar, because imageButton() uses both. The page does no filtering itself:
// the filter controls call the ViewOwner, the command buttons are bound to the owner's actions,
// and a resized canvas is announced by canvasResized(). The widgets belong to their Qt parents, so
// the plain pointers kept here are never deleted by hand.
constexpr char TITLE_AREA[] = "LAYOUT_EDITOR_TITLE_AREA";
constexpr char PARAM_AREA[] = "LAYOUT_PARAM_AREA";
constexpr char EDITOR_AREA[] = "LAYOUT_EDITOR_AREA";
// Characters the Layout Filter box shows, and the room after it.
constexpr int FILTER_CHARS = 16;
// Two blanks of 8, so 16.
constexpr int FILTER_GAP = 2 * CardListView::kBlankSpaceWidth;
// The least room between two controls of the left group on a narrow window.
constexpr int LEFT_GROUP_MIN_GAP = 4;

QString qs(const std::string &s) { return QString::fromStdString(s); }

QString areaColour(const core::ColorPattern &pattern, const std::string &area, bool background)
{
    // An area the pattern doesn't have gives an empty string rather than a colour, and callers
    // pass that on as it is.
    const core::AreaColor *c = core::ScreenColors::find(pattern, area);
    if (!c)
        return {};
    return qs(background ? c->background : c->foreground);
}

// The style name is the area's name with a suffix, such as "LAYOUT_PARAM_AREA.TFrame"; the object
// name is separate and identifies the widget itself.
QFrame *areaFrame(QWidget *parent, const char *name, const QString &style)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    ui::setStyleName(f, style + QStringLiteral(".TFrame"));
    return f;
}

// A label takes its text and one blank; the Layout Filter box its width and two blanks.
int labelRoom(QWidget *w) { auto *label = static_cast<QLabel *>(w); return ui::labelRoom(label, {label->text()}); }
// Reads the width the box has at the time of the call, so the box must have been given its size
// before the row measures it.
int filterRoom(QWidget *w) { return w->width() + FILTER_GAP; }

} // namespace

CardListView::CardListView(ViewOwner &owner, const std::string &screenSizeMode,
                           const core::ColorPattern &colorPattern, QWidget *parent)
    : QFrame(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("CardListView"));
    setFrameShape(QFrame::NoFrame);
    ui::setStyleName(this, QStringLiteral("WorkArea_LayoutSetting_Layout.TFrame"));
    // The size mode is normalized for the dimensions and for the images alike, so both are chosen
    // for the same screen size.
    const core::ScreenDimensions &d = core::screenDimensions(core::normalizeSizeMode(screenSizeMode));
    ui::ScreenImages images(core::sizeModeName(core::normalizeSizeMode(screenSizeMode)));
    m_images = images.defineBtnIcon("LAYOUT_SETTING");
    // The popup colours are taken from the pattern once, here; a later change of pattern doesn't
    // reach this controller.
    m_tooltips = std::make_unique<ui::TooltipController>(owner.mainWindow(), areaColour(colorPattern, "POPUP_VIEW", true),
                                                         areaColour(colorPattern, "POPUP_VIEW", false));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createTitleStrip(d));
    column->addWidget(createParameterBar(d, colorPattern));
    column->addWidget(createCardArea(colorPattern), 1);
}

// Defined here rather than in the header, where TooltipController is only declared: the unique_ptr
// needs the complete type to delete it.
CardListView::~CardListView() = default;

// The strip's grid has a single cell in use. showNotice() later puts its label into the same cell,
// so it relies on this layout being a QGridLayout.
QFrame *CardListView::createTitleStrip(const core::ScreenDimensions &d)
{
    m_titleStrip = areaFrame(this, "TitleStrip", QLatin1String(TITLE_AREA));
    m_titleStrip->setFixedHeight(d.titleAreaHeight);
    auto *grid = new QGridLayout(m_titleStrip);
    grid->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(QLatin1Char(' ') + tr("Layout"), m_titleStrip);
    m_title->setObjectName(QStringLiteral("LabelTitle"));
    ui::setStyleName(m_title, QLatin1String(TITLE_AREA) + QStringLiteral(".TLabel"));
    // The strip may be narrower than the title's font asks; the title is cut, not the window.
    m_title->setMinimumWidth(0);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(m_title, 0, 0);
    return m_titleStrip;
}

QPushButton *CardListView::imageButton(QWidget *bar, const char *name, const std::string &image,
                                       const QString &tooltip, int size)
{
    auto *button = new QPushButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    // A click leaves the keyboard focus where it was, for instance in the Layout Filter box, and
    // Tab passes the button by.
    button->setFocusPolicy(Qt::NoFocus);
    auto img = m_images.find(image);
    // A missing image doesn't stop the page from being built: the button gets a placeholder of its
    // own size and still works.
    const QPixmap pixmap = img != m_images.end()
                               ? img->second
                               : QPixmap::fromImage(ui::ScreenImages::placeholderImage(QSize(size, size)));
    button->setIcon(ui::ScreenImages::sharpIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setFixedSize(size, size);
    ui::setStyleName(button, QLatin1String(EDITOR_AREA) + QStringLiteral("_Button.TLabel"));
    // The button shows only an icon, so the tooltip's text also serves as the name a screen reader
    // speaks.
    button->setAccessibleName(tooltip);
    m_tooltips->regWidgetPopup(button, tooltip);
    return button;
}

QFrame *CardListView::createParameterBar(const core::ScreenDimensions &d, const core::ColorPattern &)
{
    m_bar = areaFrame(this, "ParameterBar", QLatin1String(PARAM_AREA));
    const int H = d.layoutParameterHeight;
    const int b = d.ctrlButtonSize;
    const int s = kBlankSpaceWidth;
    // Labels, entries and buttons differ in height, so each kind gets its own y to be centred in
    // the bar. A label 20 high in a bar 40 high starts at 10.
    const int labelY = (H - d.layoutLabelHeight) / 2;
    const int entryY = (H - d.layoutEntryHeight) / 2;
    const int buttonY = (H - b) / 2;
    m_bar->setFixedHeight(H);
    m_row = new ui::DesignRowLayout(m_bar, H, s, LEFT_GROUP_MIN_GAP);

    const QFont labelFont = ui::toQFont(core::ScreenFonts::makeFont(d.layoutParameterFont));
    const QFont entryFont = ui::toQFont(core::ScreenFonts::makeFont(d.layoutEntryFont));
    const QString labelStyle = QLatin1String(EDITOR_AREA) + QStringLiteral(".TLabel");
    const auto makeLabel = [&](const char *name, const QString &text) {
        auto *label = new QLabel(text, m_bar);
        label->setObjectName(QLatin1String(name));
        label->setFont(labelFont);
        ui::setStyleName(label, labelStyle);
        // Sized after the font and style are set, since both can change how much room the text
        // needs.
        label->adjustSize();
        return label;
    };

    QLabel *division = makeLabel("LabelDivision", tr("Division :"));
    m_division = new QComboBox(m_bar);
    m_division->setObjectName(QStringLiteral("ComboDivision"));
    m_division->setEditable(false);
    m_division->setFont(entryFont);
    // Takes focus on a click, so arrow keys and typed digits choose an entry.
    m_division->setFocusPolicy(Qt::StrongFocus);
    // The blank first entry stands for no number. As the box isn't editable, the owner receives
    // either an empty text or a number from 1 to 32.
    m_division->addItem(QString());
    for (int n = 1; n <= 32; ++n)
        m_division->addItem(QString::number(n));
    m_division->setCurrentIndex(0);
    ui::setStyleName(m_division, QLatin1String(EDITOR_AREA) + QStringLiteral("_Entry.TEntry"));
    m_division->setFixedWidth(ui::tkComboWidth(m_division, 18));
    m_division->setAccessibleName(tr("Division"));
    m_division->adjustSize();
    division->setBuddy(m_division);

    m_filterButton = imageButton(m_bar, "ButtonParamDecision", "icon_ok", tr("Filter"), b);
    // The division is read when the button is clicked. Choosing an entry in the box filters
    // nothing by itself, unlike typing in the Layout Filter.
    connect(m_filterButton, &QPushButton::clicked, this,
            [this] { m_owner.filterByDivision(m_division->currentText().toStdString()); });

    QLabel *filterLabel = makeLabel("LabelLayoutFilter", tr("Layout Filter :"));
    // Filters as the user types; together with the division filter.
    m_filter = new QLineEdit(m_bar);
    m_filter->setObjectName(QStringLiteral("EntryLayoutFilter"));
    m_filter->setFont(entryFont);
    m_filter->setPlaceholderText(tr("part of a name"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setAccessibleName(tr("Layout Filter"));
    // Room for the characters, the frame's margins and the clear button, which is about a line high.
    m_filter->setFixedWidth(m_filter->fontMetrics().horizontalAdvance(QLatin1Char('0')) * FILTER_CHARS +
                            m_filter->fontMetrics().height() + 2 * s);
    ui::setStyleName(m_filter, QLatin1String(EDITOR_AREA) + QStringLiteral("_Entry.TEntry"));
    m_filter->adjustSize();
    // textChanged also comes when code sets the text or the clear button empties the box, so the
    // owner is told then too, with an empty text in the latter case.
    connect(m_filter, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_owner.filterByName(text.toStdString()); });
    filterLabel->setBuddy(m_filter);
    QLabel *data = makeLabel("LabelData", tr("Layout Data"));

    struct ButtonDef {
        const char *name;
        const char *image;
        QString tooltip;
        CollectionCommand command;
    };
    // The order here is the order on screen from left to right, as the index sets the position
    // below.
    const ButtonDef files[] = {
        {"ButtonDataSave", "icon_mem_in", tr("Save Layout"), CollectionCommand::Save},
        {"ButtonDataLoad", "icon_mem_out", tr("Load Layout"), CollectionCommand::Load},
        {"ButtonDataImport", "icon_mem_import", tr("Import Layout Package"), CollectionCommand::Import},
        {"ButtonDataPrint", "icon_print", tr("Print or export the layouts as PDF"), CollectionCommand::Print},
    };
    // Also left to right, but placed by distance from the right edge. With b = 24 and s = 8 the
    // distances are 128, 96, 64 and 32, the last being Trash.
    const ButtonDef commands[] = {
        {"ButtonLayoutSetting", "icon_settings", tr("Edit the selected layout"), CollectionCommand::EditLayout},
        {"ButtonLayoutNew", "icon_new", tr("Add a new layout"), CollectionCommand::NewLayout},
        {"ButtonLayoutCopy", "icon_copy", tr("Copy the selected layout"), CollectionCommand::CopyLayout},
        {"ButtonLayoutTrash", "icon_trash", tr("Delete the selected layouts"), CollectionCommand::DeleteLayout},
    };
    // A QPushButton reports a click when the left button, pressed on it, is released over it; the
    // click triggers the main window's action for the command.
    const auto makeButton = [&](const ButtonDef &def) {
        // Each button is also entered in m_buttons under its command, which is where button()
        // finds it.
        QPushButton *button = imageButton(m_bar, def.name, def.image, def.tooltip, b);
        bindButton(button, m_owner.collectionAction(def.command));
        m_buttons[def.command] = button;
        return button;
    };

    // The written places: the Layout Filter takes the slot after the division filter; what follows
    // moves right by the room it measures.
    const int slot = s + 320 + b + 2 * s;
    // With b = 24 and s = 8 the division filter's button is placed at 316 and ends at 340, and
    // slot is 368. The filter label, its box and the data label all name that same slot; the room
    // functions passed along are what sets them apart.
    m_row->addLeft(division, s, labelY, labelRoom);
    m_row->addLeft(m_division, s + 110, entryY);
    m_row->addLeft(m_filterButton, s + 300 + s, buttonY);
    m_row->addLeft(filterLabel, slot, labelY, labelRoom);
    m_row->addLeft(m_filter, slot, entryY, filterRoom);
    m_row->addLeft(data, slot, labelY, labelRoom);
    // With b = 24 and s = 8 the file buttons are written at 500, 532, 564 and 596, a step of one
    // button and one blank. The loop's bound has to match the length of files.
    for (int i = 0; i < 4; ++i)
        m_row->addLeft(makeButton(files[i]), s + 320 + (i + 2) * b + 100 + (i + 3) * s, buttonY);
    // The layout commands hang from the right edge, Trash outermost.
    for (int i = 0; i < 4; ++i)
        m_row->addRight(makeButton(commands[i]), (4 - i) * (b + s), buttonY);
    return m_bar;
}

QFrame *CardListView::createCardArea(const core::ColorPattern &colorPattern)
{
    m_cardArea = areaFrame(this, "CardArea", QLatin1String(EDITOR_AREA));
    auto *grid = new QGridLayout(m_cardArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_canvas = new ui::TaggedCanvas(m_cardArea);
    m_canvas->setObjectName(QStringLiteral("CanvasLayout"));
    m_canvas->setBackground(areaColour(colorPattern, EDITOR_AREA, true));
    // The canvas's size hint is ignored both ways, so its contents can't push the window larger;
    // it takes what the grid gives it.
    m_canvas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_scrollBar = new QScrollBar(Qt::Vertical, m_cardArea);
    m_scrollBar->setObjectName(QStringLiteral("CardScrollBar"));
    m_scrollBar->setAccessibleName(tr("Scroll the layouts"));
    m_canvas->attachVerticalScrollBar(m_scrollBar);
    ui::giveReadableHandle(m_scrollBar);
    ui::showOnlyWhenScrollable(m_scrollBar);
    grid->addWidget(m_canvas, 0, 0);
    grid->addWidget(m_scrollBar, 0, 1);
    // Canvas and scroll bar share row 0, and only the canvas's column stretches, so the bar keeps
    // its own width.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    // The canvas's resize events are watched from here, so the page can announce them without a
    // subclass of the canvas.
    m_canvas->installEventFilter(this);
    return m_cardArea;
}

bool CardListView::eventFilter(QObject *watched, QEvent *event)
{
    // A filter runs before the watched object's own handler, so canvasResized() goes out when the
    // canvas already has its new size but hasn't handled the event yet.
    if (watched == m_canvas && event->type() == QEvent::Resize)
        emit canvasResized();
    // The event is only observed: it goes on to the base class and isn't swallowed here, so the
    // canvas still gets its resize.
    return QFrame::eventFilter(watched, event);
}

QPushButton *CardListView::button(CollectionCommand command) const
{
    auto it = m_buttons.find(command);
    // A command without a button gives null, so callers have to test the result. The lookup adds
    // no entry to the map.
    return it == m_buttons.end() ? nullptr : it->second;
}

void CardListView::showNotice(const QString &text, int milliseconds)
{
    // The label and its timer are made at the first notice and reused after that; until then
    // notice() returns null.
    if (!m_notice) {
        // In the title strip's own colours, at its right end.
        m_notice = new QLabel(m_titleStrip);
        m_notice->setObjectName(QStringLiteral("LabelNotice"));
        ui::setStyleName(m_notice, QLatin1String(TITLE_AREA) + QStringLiteral(".TLabel"));
        m_notice->setContentsMargins(0, 0, 12, 0);
        // Shares the title's cell and is aligned to its right end, so showing or hiding it doesn't
        // take a column from the title.
        static_cast<QGridLayout *>(m_titleStrip->layout())->addWidget(m_notice, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setSingleShot(true);
        // One connection for the life of the label, made here so that later notices don't add
        // more.
        connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
    }
    m_notice->setText(text);
    m_notice->show();
    // Starting a running timer restarts it, so a new notice gets its full time. One shown at 0 ms
    // for 4000 and replaced at 3000 with the same duration goes at 7000, not at 4000.
    m_noticeTimer->start(milliseconds);
}

} // namespace kiv::views
