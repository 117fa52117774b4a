// The window number entry: its fields, keys and the check of what was typed.
#include "ui/views/window_number_dialog.hpp"

#include "core/layout_titles.hpp"
#include "core/source_aspect.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/name_text_reason.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include <QCheckBox>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>
#include <algorithm>

namespace kiv::views {

namespace {

// Content size inside the one-pixel frame line.
constexpr int CONTENT_WIDTH = 400;
constexpr int CONTENT_HEIGHT = 336;
constexpr int MARGIN = 24;
// The four number rows start at 44 and step by 36: y is 44, 80, 116 and 152. The label row follows
// at 188 and the error text at 224, so a changed step or an added row shifts everything below it
// towards the buttons.
constexpr int FIRST_ROW_Y = 44;
constexpr int ROW_STEP = 36;
constexpr int FIELD_X = 120;
constexpr int FIELD_WIDTH = 120;
constexpr int FIELD_HEIGHT = 28;
// Nine digits: more than any monitor, less than any overflow.
constexpr int MAX_DIGITS = 9;

// One hook serves all dialogs of the process. It sits in a function-local static, built at first
// use, and stays empty until setShownHook fills it.
WindowNumberDialog::ShownHook &shownHook()
{
    static WindowNumberDialog::ShownHook hook;
    return hook;
}

// The texts go through the dialog's own tr, so they are translated in its context although this is
// a free function. The empty string is left for a value outside the four cases.
QString fieldName(core::PixelField field)
{
    switch (field) {
    case core::PixelField::X: return WindowNumberDialog::tr("X");
    case core::PixelField::Y: return WindowNumberDialog::tr("Y");
    case core::PixelField::Width: return WindowNumberDialog::tr("Width");
    case core::PixelField::Height: return WindowNumberDialog::tr("Height");
    }
    return {};
}

// Empty text does not convert, so a blank field gives nullopt rather than 0, and the two can be
// told apart when OK is pressed. Leading zeros are harmless: "0012" gives 12. The field must
// exist.
std::optional<long long> number(const QLineEdit *edit)
{
    bool ok = false;
    const long long value = edit->text().toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

} // namespace

// Without an opener the standard size mode is used. The images must be loaded before
// createEntryArea, which puts them on the buttons, and m_window and m_ref must be set by then
// because the fields are filled from them.
WindowNumberDialog::WindowNumberDialog(ui::ScreenLayout *opener, int index, const core::WindowRatio &edited,
                                       const core::CanvasSize &ref)
    : ModalDialog(opener, opener ? opener->screenSizeMode : core::STANDARD_SIZE),
      m_window(edited), m_ref(ref)
{
    describeAreas();
    createScreenObjects();
    m_images = std::make_unique<ui::ScreenImages>(
        core::sizeModeName(core::normalizeSizeMode(screenSizeMode)), color);
    m_images->createMsgBoxIconImage();

    // The frame line is added on both sides: with a one-pixel line, 400 x 336 of content makes a
    // dialog of 402 x 338, and the title bar is 400 wide.
    dlgSize = QSize(CONTENT_WIDTH + 2 * ui::DIALOG_FRAME_LINE, CONTENT_HEIGHT + 2 * ui::DIALOG_FRAME_LINE);
    screenWidth = dlgSize.width();
    screenHeight = dlgSize.height();
    titleBarWidth = dlgSize.width() - 2;

    const QString title = tr("Window [%1] size and place").arg(index + 1);
    createDialog();
    window()->setWindowTitle(title);
    createMainFrame(window(), true);
    createEntryArea(title);
}

WindowNumberDialog::~WindowNumberDialog() = default;

// The dialog lives on the stack, so its result is copied out before it is destroyed. m_result
// starts empty and is set in accept alone, so every other way of closing returns nothing.
std::optional<core::WindowRatio> WindowNumberDialog::ask(ui::ScreenLayout *parent, int index,
                                                         const core::WindowRatio &edited, const core::CanvasSize &ref)
{
    WindowNumberDialog dialog(parent, index, edited, ref);
    dialog.waitUntilClosed();
    return dialog.m_result;
}

// The new hook replaces the previous one; an empty function switches it off.
void WindowNumberDialog::setShownHook(ShownHook hook)
{
    shownHook() = std::move(hook);
}

void WindowNumberDialog::describeAreas()
{
    titleAndInfoLayout();
}

// Builds everything below the title as children of one back panel. Without an info area it returns
// early and the field pointers stay null, which is why dialogShown tests entryX first.
void WindowNumberDialog::createEntryArea(const QString &title)
{
    const CustomAreas areas = createCustomArea(title);
    if (!areas.info)
        return;
    const int w = areas.info->width;
    const int h = areas.info->height;
    const QFont font = ui::toQFont(core::ScreenFonts::makeFont(dims().layoutInfoParameterFont, "Gothic"));
    const QString labelStyle = QStringLiteral("DIALOG_BUTTON_AREA_Button.TLabel");

    auto *back = new QFrame(areas.info->frame);
    back->setObjectName(QStringLiteral("NumberBackPanel"));
    // The selector names the panel, so the background does not spread to the labels and fields
    // inside it.
    back->setStyleSheet(QStringLiteral("QFrame#NumberBackPanel { background-color: %1; }").arg(itemGroundColor));
    back->setGeometry(1, 1, w, h - 2);

    // Plain text keeps Qt from reading markup into a message or a translated caption.
    auto text = [&](const QString &content, QRect geometry) {
        auto *label = new QLabel(content, back);
        ui::setStyleName(label, labelStyle);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(geometry);
        return label;
    };
    text(tr("Monitor %1 x %2 px").arg(m_ref.width).arg(m_ref.height), QRect(MARGIN, 12, w - 2 * MARGIN, 24));

    const core::PixelEntry shown = core::pixelEntryOf(m_window, m_ref);
    // Each row carries the address of the member it fills, so the loop both lays out the fields
    // and sets entryX to entryHeight. The order of the table is the order on screen.
    const struct {
        core::PixelField field;
        const char *name;
        std::optional<long long> value;
        QPointer<QLineEdit> *edit;
    } rows[] = {{core::PixelField::X, "EntryX", shown.x, &entryX},
                {core::PixelField::Y, "EntryY", shown.y, &entryY},
                {core::PixelField::Width, "EntryWidth", shown.width, &entryWidth},
                {core::PixelField::Height, "EntryHeight", shown.height, &entryHeight}};
    // Zero digits are allowed so that a field can be cleared while typing; a blank one is reported
    // when OK is pressed. A minus sign cannot be typed. One validator, owned by the dialog, serves
    // all four fields.
    const auto *digits = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(MAX_DIGITS)), this);
    int y = FIRST_ROW_Y;
    for (const auto &row : rows) {
        text(fieldName(row.field), QRect(MARGIN, y, FIELD_X - MARGIN, FIELD_HEIGHT));
        auto *edit = new QLineEdit(back);
        edit->setObjectName(QString::fromLatin1(row.name));
        ui::setStyleName(edit, QStringLiteral("DIALOG_BUTTON_AREA_Entry.TEntry"));
        edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; border: 1px solid gray; "
                                           "padding: 1px 4px; } QLineEdit:focus { border: 1px solid #4472C4; }"));
        edit->setFont(font);
        edit->setValidator(digits);
        edit->setMaxLength(MAX_DIGITS);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (row.value)
            edit->setText(QString::number(*row.value));
        edit->setGeometry(FIELD_X, y, FIELD_WIDTH, FIELD_HEIGHT);
        text(tr("px"), QRect(FIELD_X + FIELD_WIDTH + 8, y, 40, FIELD_HEIGHT));
        *row.edit = edit;
        y += ROW_STEP;
    }

    // The label: any text, checked when OK is pressed.
    text(tr("Label"), QRect(MARGIN, y, FIELD_X - MARGIN, FIELD_HEIGHT));
    // No maximum length is set here, unlike the number fields: a longer label read from a file is
    // shown whole instead of being cut and then stored cut by OK.
    entryLabel = new QLineEdit(back);
    entryLabel->setObjectName(QStringLiteral("EntryLabel"));
    entryLabel->setAccessibleName(tr("Label"));
    entryLabel->setToolTip(tr("What the window shows, at most %1 characters").arg(core::kLabelMaxLength));
    ui::setStyleName(entryLabel, QStringLiteral("DIALOG_BUTTON_AREA_Entry.TEntry"));
    entryLabel->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; border: 1px solid gray; "
                                             "padding: 1px 4px; } QLineEdit:focus { border: 1px solid #4472C4; }"));
    entryLabel->setFont(font);
    entryLabel->setText(QString::fromStdString(m_window.label));
    entryLabel->setGeometry(FIELD_X, y, w - FIELD_X - MARGIN, FIELD_HEIGHT);
    y += ROW_STEP;

    // Has to follow the loop, since it connects to the Width and Height fields, and come before
    // the tab order, which includes the check box.
    createKeepAspect(back, font, w);
    labelError = text(QString(), QRect(MARGIN, y, w - 2 * MARGIN, 2 * FIELD_HEIGHT - 8));
    labelError->setObjectName(QStringLiteral("LabelError"));
    labelError->setWordWrap(true);
    labelError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelError->setStyleSheet(QStringLiteral("QLabel { color: firebrick; }"));

    const int c = w / 2;
    // Centres a button 24 high in the bottom strip of 36, which puts its top at h - 30. With
    // buttons 80 wide, the offsets of 90 left and 10 right of the middle leave 20 between them.
    const int buttonY = h - 36 + (36 / 2 - 12);
    buttonOk = imageButton(back, "ButtonOK", m_images->btnOkObjImg, QPoint(c - (80 + 10), buttonY));
    buttonCancel = imageButton(back, "ButtonCancel", m_images->btnCancelObjImg, QPoint(c + 10, buttonY));
    connect(buttonOk, &QPushButton::clicked, this, &WindowNumberDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &WindowNumberDialog::reject);
    // The check box is created after the label field, so the default order would reach it too
    // late; this chain puts it between Height and Label.
    QWidget::setTabOrder(entryX, entryY);
    QWidget::setTabOrder(entryY, entryWidth);
    QWidget::setTabOrder(entryWidth, entryHeight);
    QWidget::setTabOrder(entryHeight, checkKeepAspect);
    QWidget::setTabOrder(checkKeepAspect, entryLabel);
    QWidget::setTabOrder(entryLabel, buttonOk);
    QWidget::setTabOrder(buttonOk, buttonCancel);
}

// The shared source aspect wins; where none is set, the shape the window has on opening is used.
// If neither gives a value the box is disabled. It starts unchecked, so opening the dialog changes
// no number.
void WindowNumberDialog::createKeepAspect(QWidget *back, const QFont &font, int width)
{
    const SourceAspectSetting &setting = SourceAspectSetting::shared();
    m_aspect = setting.value() ? setting.value() : core::windowAspect(m_window, m_ref);
    checkKeepAspect = new QCheckBox(tr("Keep aspect"), back);
    checkKeepAspect->setObjectName(QStringLiteral("CheckKeepAspect"));
    checkKeepAspect->setFont(font);
    checkKeepAspect->setToolTip(tr("Width and height keep the source aspect (%1)")
                                    .arg(SourceAspectSetting::displayText(setting.aspect())));
    checkKeepAspect->setEnabled(m_aspect.has_value());
    // Beside Width and Height, between their rows.
    const int x = FIELD_X + FIELD_WIDTH + 44;
    checkKeepAspect->setGeometry(x, FIRST_ROW_Y + 2 * ROW_STEP + ROW_STEP / 2, width - x - 4, FIELD_HEIGHT);
    // Checking the box adjusts Height to the present Width at once, without waiting for the next
    // key.
    connect(checkKeepAspect, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            followAspect(core::PixelField::Width);
    });
    // textEdited is sent for typing but not for setText, so the value followAspect writes into the
    // other field does not come back here and change the typed one.
    connect(entryWidth, &QLineEdit::textEdited, this, [this] { followAspect(core::PixelField::Width); });
    connect(entryHeight, &QLineEdit::textEdited, this, [this] { followAspect(core::PixelField::Height); });
}

// The aspect is width divided by height. At 16:9 a typed width of 1366 gives 768.375 and so a
// height of 768; a typed height of 1080 gives a width of 1920. While the typed field is blank the
// other keeps its last value.
void WindowNumberDialog::followAspect(core::PixelField typed)
{
    if (!checkKeepAspect || !checkKeepAspect->isChecked() || !m_aspect)
        return;
    const bool fromWidth = typed == core::PixelField::Width;
    const auto value = number(fromWidth ? entryWidth : entryHeight);
    if (!value)
        return;
    const double other = fromWidth ? double(*value) / *m_aspect : double(*value) * *m_aspect;
    (fromWidth ? entryHeight : entryWidth)->setText(QString::number(std::llround(other)));
}

QLineEdit *WindowNumberDialog::field(core::PixelField which) const
{
    switch (which) {
    case core::PixelField::X: return entryX;
    case core::PixelField::Y: return entryY;
    case core::PixelField::Width: return entryWidth;
    case core::PixelField::Height: return entryHeight;
    }
    return nullptr;
}

void WindowNumberDialog::dialogShown()
{
    if (entryX) {
        entryX->setFocus(Qt::OtherFocusReason);
        entryX->selectAll();
    }
    // Runs after the focus is set, so a hook finds the dialog as a user would: X focused with its
    // text selected.
    if (shownHook())
        shownHook()(*this);
}

// Counts as Cancel: the result is already cleared when quitDialog runs.
void WindowNumberDialog::closeRequested()
{
    reject();
    quitDialog();
}

QString WindowNumberDialog::errorMessage(const core::PixelEntryError &error, const core::CanvasSize &ref)
{
    using E = core::PixelEntryError;
    const QString name = fieldName(error.field);
    switch (error.kind) {
    case E::Missing:
        return tr("Enter %1 in whole pixels.").arg(name);
    case E::UnderOnePixel:
        return tr("%1 must be at least 1 pixel.").arg(name);
    case E::OutsideMonitor:
        break;
    }
    // Reached for OutsideMonitor alone, where the wording depends on the field. On a monitor 1920
    // wide, X itself has to stay below 1920, while X + Width may be exactly 1920.
    switch (error.field) {
    case core::PixelField::X:
        return tr("X must be less than the monitor width, %1.").arg(ref.width);
    case core::PixelField::Y:
        return tr("Y must be less than the monitor height, %1.").arg(ref.height);
    case core::PixelField::Width:
        return tr("The window reaches past the right edge: X + Width must be at most %1.").arg(ref.width);
    case core::PixelField::Height:
        return tr("The window reaches past the bottom edge: Y + Height must be at most %1.")
            .arg(ref.height);
    }
    return {};
}

// Checks the numbers first and the label second, and shows one problem at a time with the field at
// fault focused and selected. m_result is written after both checks have passed, so a refused
// entry leaves no half-made result.
void WindowNumberDialog::accept()
{
    const core::PixelEntry typed{number(entryX), number(entryY), number(entryWidth), number(entryHeight)};
    const auto result = core::windowFromPixels(typed, m_ref, m_window);
    if (const auto *error = std::get_if<core::PixelEntryError>(&result)) {
        showError(errorMessage(*error, m_ref));
        if (QLineEdit *edit = field(error->field)) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return;
    }
    const std::string label = entryLabel->text().toStdString();
    // A label read from a file is kept as it is, even past what may be typed.
    const auto problem = label == m_window.label ? std::nullopt : core::labelProblem(label);
    if (problem) {
        showError(NameTextReason::label(*problem));
        entryLabel->setFocus(Qt::OtherFocusReason);
        entryLabel->selectAll();
        return;
    }
    m_result = std::get<core::WindowRatio>(result);
    m_result->label = label;
    isDestroy = true;
}

// A message longer than the two lines kept for it makes the dialog taller, never narrower: the
// buttons move down with the dialog's bottom edge.
void WindowNumberDialog::showError(const QString &message)
{
    labelError->setText(message);
    // The message's room ends a little above the buttons.
    constexpr int gap = 4;
    // Measured from where the buttons are now, so a dialog already made taller grows just by what
    // is still lacking. If the room is 60 and the text needs 75, extra is 15; the next message
    // then has 75. The dialog is not made smaller again.
    const int room = buttonOk ? buttonOk->y() - gap - labelError->y() : labelError->height();
    const int extra = std::max(0, labelError->heightForWidth(labelError->width()) - room);
    labelError->resize(labelError->width(), room + extra);
    if (extra == 0)
        return;
    // The panel grows before the buttons move, since a child reaching past its parent is clipped.
    if (QWidget *back = labelError->parentWidget())
        back->resize(back->width(), back->height() + extra);
    for (QPushButton *button : {buttonOk.data(), buttonCancel.data()})
        if (button)
            button->move(button->x(), button->y() + extra);
    // Both sizes must be updated first, because resizeAreas lays the areas out from screenHeight.
    dlgSize.rheight() += extra;
    screenHeight = dlgSize.height();
    window()->setFixedSize(dlgSize);
    resizeAreas(screenWidth, screenHeight);
}

void WindowNumberDialog::reject()
{
    m_result.reset();
    isDestroy = true;
}

// A key that answers the dialog is consumed here; other events go on to the base class.
bool WindowNumberDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (answerOkCancelKey(watched, event, buttonOk, buttonCancel, [this] { accept(); }, [this] { reject(); }))
        return true;
    return ModalDialog::eventFilter(watched, event);
}

} // namespace kiv::views
