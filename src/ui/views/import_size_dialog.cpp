// The import's size box: the guessed sizes by aspect, a reference size for each, and the layouts.
#include "ui/views/import_size_dialog.hpp"

#include "core/reference_resolution.hpp"
#include "ui/framework/widget_style.hpp"

#include <algorithm>

#include <QComboBox>
#include <QTreeWidgetItem>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace kiv::views {

namespace {

// Lets the user correct the canvas sizes guessed for imported layouts, one choice for each aspect.
// ask() runs the dialog until it closes and returns m_result: the list with the chosen sizes, or
// nothing after a cancel. The constructor sorts the layouts into m_groups and prepares the note
// and the button images before createArea() uses them. Box g in sizeBoxes belongs to group g in
// m_groups; chosenSize() relies on that order, and both the list on screen and accept() take their
// sizes from it.
constexpr int CONTENT_WIDTH = 560;
constexpr int MARGIN = 24;
// Room for five lines of the note; what it does not use goes to the list of layouts.
constexpr int NOTE_ROOM = 110;
constexpr int ROW_STEP = 36;
constexpr int FIELD_HEIGHT = 28;
constexpr int LABEL_WIDTH = 220;
constexpr int LIST_HEIGHT = 240;
constexpr int BUTTON_ROW = 48;

// One hook serves every dialog of this type. It is returned by reference so that setShownHook()
// can replace it, and it stays empty until then.
ImportSizeDialog::ShownHook &shownHook()
{
    static ImportSizeDialog::ShownHook hook;
    return hook;
}

QString sizeText(long long width, long long height)
{
    return ImportSizeDialog::tr("%1 x %2").arg(width).arg(height);
}

} // namespace

// Without an opener there is no size mode to take over, so the standard one is used.
ImportSizeDialog::ImportSizeDialog(ui::ScreenLayout *opener, const core::CustomLayoutList &list,
                                   std::vector<long long> numbers, std::size_t unread)
    : ModalDialog(opener, opener ? opener->screenSizeMode : core::STANDARD_SIZE),
      m_list(list), m_groups(core::guessedSizeGroups(list, numbers)), m_unread(unread)
{
    describeAreas();
    createScreenObjects();
    m_images = std::make_unique<ui::ScreenImages>(core::sizeModeName(core::normalizeSizeMode(screenSizeMode)), color);
    m_images->createMsgBoxIconImage();

    // The note takes the lines its words need in the language shown.
    m_note = tr("A layout package keeps no canvas sizes: each was guessed from the layout's thumbnail "
                "as the usual size of its aspect. Choose the size of each aspect.");
    if (m_unread > 0)
        m_note += QLatin1Char('\n') + tr("Layouts whose thumbnail told nothing (given 1920 x 1080): %1.").arg(m_unread);
    // The note's real height is known only once its label exists, so its full room is reserved
    // here. Two aspects need 12 + 110 + 2 * 36 + 240 + 48 = 482 pixels below the title; each
    // further aspect adds 36.
    const int contentHeight = dims().msgBoxTitleHeight + 12 + NOTE_ROOM + ROW_STEP * int(m_groups.size()) + LIST_HEIGHT + BUTTON_ROW;
    dlgSize = QSize(CONTENT_WIDTH + 2 * ui::DIALOG_FRAME_LINE, contentHeight + 2 * ui::DIALOG_FRAME_LINE);
    screenWidth = dlgSize.width();
    screenHeight = dlgSize.height();
    titleBarWidth = dlgSize.width() - 2;

    const QString title = tr("Canvas sizes of the imported layouts");
    createDialog();
    window()->setWindowTitle(title);
    createMainFrame(window(), true);
    createArea(title);
}

ImportSizeDialog::~ImportSizeDialog() = default;

std::optional<core::CustomLayoutList> ImportSizeDialog::ask(ui::ScreenLayout *parent, const core::CustomLayoutList &list,
                                                            const std::vector<long long> &numbers, std::size_t unread)
{
    ImportSizeDialog dialog(parent, list, numbers, unread);
    dialog.waitUntilClosed();
    // m_result is a member of a local object, which a return does not move by itself; std::move
    // saves copying the whole list.
    return std::move(dialog.m_result);
}

void ImportSizeDialog::setShownHook(ShownHook hook)
{
    shownHook() = std::move(hook);
}

void ImportSizeDialog::describeAreas()
{
    titleAndInfoLayout();
}

void ImportSizeDialog::createArea(const QString &title)
{
    const CustomAreas areas = createCustomArea(title);
    // Without an info area no widgets are made, which is why showSizes() and dialogShown() test
    // their pointers first.
    if (!areas.info)
        return;
    const int w = areas.info->width;
    const int h = areas.info->height;
    const QFont font = ui::toQFont(core::ScreenFonts::makeFont(dims().layoutInfoParameterFont, "Gothic"));
    const QString labelStyle = QStringLiteral("DIALOG_BUTTON_AREA_Button.TLabel");

    auto *back = new QFrame(areas.info->frame);
    back->setObjectName(QStringLiteral("ImportSizeBackPanel"));
    back->setStyleSheet(QStringLiteral("QFrame#ImportSizeBackPanel { background-color: %1; }").arg(itemGroundColor));
    back->setGeometry(1, 1, w, h - 2);

    // Makes a label on the back panel, which owns it. Plain text keeps characters such as "<" from
    // being read as markup.
    auto text = [&](const QString &content, QRect geometry) {
        auto *label = new QLabel(content, back);
        ui::setStyleName(label, labelStyle);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setGeometry(geometry);
        return label;
    };
    labelNote = text(m_note, QRect(MARGIN, 8, w - 2 * MARGIN, NOTE_ROOM));
    labelNote->setObjectName(QStringLiteral("LabelNote"));
    labelNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note takes the lines its words need in the language shown, as the label draws them.
    labelNote->ensurePolished();
    // ensurePolished() comes first because the style can still change the font, and with it the
    // height. Words that need 60 pixels give a label of 64, so the first row starts at 76 and the
    // list gains the 46 pixels not used; anything above 106 is cut to the reserved 110.
    const int noteHeight = std::min(NOTE_ROOM, labelNote->heightForWidth(w - 2 * MARGIN) + 4);
    labelNote->resize(w - 2 * MARGIN, noteHeight);

    int y = 12 + noteHeight;
    QWidget *previous = nullptr;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const core::GuessedSizeGroup &group = m_groups[g];
        text(tr("Aspect %1:%2 (layouts: %3)").arg(group.aspect.h).arg(group.aspect.v).arg(group.numbers.size()),
             QRect(MARGIN, y, LABEL_WIDTH, FIELD_HEIGHT));
        auto *box = new QComboBox(back);
        box->setObjectName(QStringLiteral("ComboSize%1").arg(g));
        box->setFont(font);
        box->setFocusPolicy(Qt::StrongFocus);
        ui::setStyleName(box, QStringLiteral("DIALOG_BUTTON_AREA_Entry.TEntry"));
        const auto guessedRow = core::referenceRowForSize(group.guessed.width, group.guessed.height);
        // Each entry carries its row in the reference table as data, so chosenSize() does not have
        // to parse the text. The row of the guess is preselected; if it is not among the entries,
        // the combo box stays on its first one.
        for (int row : group.rows) {
            box->addItem(QString::fromUtf8(core::VIDEO_CANVAS_SIZE[std::size_t(row)].key.data(),
                                           qsizetype(core::VIDEO_CANVAS_SIZE[std::size_t(row)].key.size())),
                         row);
            if (guessedRow && row == *guessedRow)
                box->setCurrentIndex(box->count() - 1);
        }
        // The -1 stored with the single entry matches no table row, which makes chosenSize()
        // return the guess.
        if (group.rows.empty()) {
            // An aspect the table does not have: the guess stays, nothing to choose.
            box->addItem(QString::fromStdString(core::sizeKey(group.guessed.width, group.guessed.height)), -1);
            box->setEnabled(false);
        }
        box->setGeometry(MARGIN + LABEL_WIDTH, y, w - 2 * MARGIN - LABEL_WIDTH, FIELD_HEIGHT);
        // Connected after the entries are in, since adding the first one already changes the
        // current index. The sizes are filled in once, by the call after the list is built.
        connect(box, &QComboBox::currentIndexChanged, this, &ImportSizeDialog::showSizes);
        if (previous)
            QWidget::setTabOrder(previous, box);
        previous = box;
        sizeBoxes.emplace_back(box);
        y += ROW_STEP;
    }

    layoutRows = new QTreeWidget(back);
    layoutRows->setObjectName(QStringLiteral("ImportedLayouts"));
    layoutRows->setFont(font);
    layoutRows->setColumnCount(2);
    layoutRows->setHeaderLabels({tr("Layout"), tr("Canvas size")});
    layoutRows->setRootIsDecorated(false);
    layoutRows->setSelectionMode(QAbstractItemView::NoSelection);
    layoutRows->setFocusPolicy(Qt::NoFocus);
    layoutRows->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The list takes what is left above the buttons and ends at h - BUTTON_ROW: with h = 500 and y
    // = 148 it starts at 152 and is 300 high, down to 452.
    layoutRows->setGeometry(MARGIN, y + 4, w - 2 * MARGIN, h - BUTTON_ROW - (y + 4));
    for (const core::GuessedSizeGroup &group : m_groups) {
        for (long long number : group.numbers) {
            const core::CustomLayoutPtr record = m_list.find(number);
            const QString name = record && record->name ? QString::fromStdString(*record->name) : QString::number(number);
            auto *item = new QTreeWidgetItem(layoutRows, {name, QString()});
            // The number is kept with the item because sorting breaks the link between a row's
            // position and its group. showSizes() finds the layout again by it, whatever name is
            // shown.
            item->setData(0, Qt::UserRole, number);
        }
    }
    layoutRows->sortItems(0, Qt::AscendingOrder);
    showSizes();

    const int c = w / 2;
    // This comes to h - 30. The offsets in the next two lines leave 10 pixels on either side of
    // the centre when a button is 80 wide.
    const int buttonY = h - 36 + (36 / 2 - 12);
    buttonOk = imageButton(back, "ButtonOK", m_images->btnOkObjImg, QPoint(c - (80 + 10), buttonY));
    buttonCancel = imageButton(back, "ButtonCancel", m_images->btnCancelObjImg, QPoint(c + 10, buttonY));
    connect(buttonOk, &QPushButton::clicked, this, &ImportSizeDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &ImportSizeDialog::reject);
    if (previous)
        QWidget::setTabOrder(previous, buttonOk);
    QWidget::setTabOrder(buttonOk, buttonCancel);
}

// Falls back to the guessed size when the box is gone or its entry holds no valid table row, as
// for an aspect the table does not have.
std::pair<long long, long long> ImportSizeDialog::chosenSize(std::size_t group) const
{
    const core::GuessedSizeGroup &g = m_groups[group];
    const int row = sizeBoxes[group] ? sizeBoxes[group]->currentData().toInt() : -1;
    if (row < 0 || row >= core::REFERENCE_RESOLUTION_COUNT)
        return {g.guessed.width, g.guessed.height};
    const core::ReferenceResolution &r = core::VIDEO_CANVAS_SIZE[std::size_t(row)];
    return {r.width, r.height};
}

void ImportSizeDialog::showSizes()
{
    // chosenSize() indexes sizeBoxes by group, so nothing is written until the list exists and
    // each group has its box.
    if (!layoutRows || sizeBoxes.size() != m_groups.size())
        return;
    for (int i = 0; i < layoutRows->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = layoutRows->topLevelItem(i);
        const long long number = item->data(0, Qt::UserRole).toLongLong();
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            const auto &numbers = m_groups[g].numbers;
            if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
                const auto [width, height] = chosenSize(g);
                item->setText(1, sizeText(width, height));
            }
        }
    }
}

// The keyboard starts on the first size choice, or on OK when there is none to make. The hook runs
// last and so sees the dialog with its focus already requested.
void ImportSizeDialog::dialogShown()
{
    if (!sizeBoxes.empty() && sizeBoxes.front())
        sizeBoxes.front()->setFocus(Qt::OtherFocusReason);
    else if (buttonOk)
        buttonOk->setFocus(Qt::OtherFocusReason);
    if (shownHook())
        shownHook()(*this);
}

// Closing the window counts as Cancel: the result is emptied before the dialog quits.
void ImportSizeDialog::closeRequested()
{
    reject();
    quitDialog();
}

void ImportSizeDialog::accept()
{
    // Works on a copy, so m_list keeps the guessed sizes, and m_result is set only after every
    // group has been applied. Groups the user left alone are written too, with the size their box
    // shows.
    core::CustomLayoutList list = m_list;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const auto [width, height] = chosenSize(g);
        list = core::withCanvasSize(std::move(list), m_groups[g].numbers, width, height);
    }
    m_result = std::move(list);
    isDestroy = true;
}

void ImportSizeDialog::reject()
{
    // The empty result is what tells the caller of ask() that the import's sizes were not
    // confirmed.
    m_result.reset();
    isDestroy = true;
}

bool ImportSizeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The shared OK/Cancel key handling gets each event first and runs the same accept() and
    // reject() as the buttons; what it does not answer goes to the base class.
    if (answerOkCancelKey(watched, event, buttonOk, buttonCancel, [this] { accept(); }, [this] { reject(); }))
        return true;
    return ModalDialog::eventFilter(watched, event);
}

} // namespace kiv::views
