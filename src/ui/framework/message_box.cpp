// MessageBoxDialog: the box's frame, its button sets and their keys, the title-strip drag.
#include "ui/framework/message_box.hpp"

#include "core/screen_tables.hpp"
#include "ui/framework/image_factory.hpp"
#include "ui/framework/message_box_fit.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <map>

namespace kiv::ui {

namespace {

// Builds a frameless message box from nested frames, runs it modally and turns its buttons, Escape
// and a close into one typed answer. The constructor makes the widgets, then cuts the message to
// the screen, then picks the default button, because the later steps need the label and the
// buttons to exist. Buttons answer through answerWith, Escape and a close through reject; both
// store the answer before the dialog finishes, so a finished handler can read it. The mouse
// handlers move the box by its title strip. One hook shared by all boxes, held in the static here,
// sees each box on its first show.
MessageBoxDialog::ShownHook &shownHook()
{
    static MessageBoxDialog::ShownHook hook;
    return hook;
}

// The written box: 500 x 220 inside its line; the text column is what the message panel
// (472 x 116) leaves beside the icon's 90.
constexpr int BOX_WIDTH = 500;
constexpr int FRAME_SPACE = 10;        // margin around the message frame
constexpr int MESSAGE_FRAME = 4;       // the coloured frame around the message panel
constexpr int ICON_COLUMN = 90;
constexpr int PANEL_WIDTH = BOX_WIDTH - 2 * FRAME_SPACE - 2 * MESSAGE_FRAME;  // 472
constexpr int PANEL_HEIGHT = 116;
constexpr int TEXT_COLUMN = PANEL_WIDTH - ICON_COLUMN;                         // 382
constexpr int BUTTON_STRIP = 36;
constexpr int BELOW_STRIP = 9;         // the back panel under the button strip
const QString GROUND = QStringLiteral("whitesmoke");

QFrame *colouredFrame(QWidget *parent, const char *name, const QString &colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::NoFrame);
    // The sheet selects the frame by its object name, so the name has to be set first. A plain
    // QFrame selector would also colour the child frames and labels, since QLabel derives from
    // QFrame.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }")
                         .arg(f->objectName(), TaggedCanvas::tkColor(colour).name()));
    return f;
}

// Gray pills with white words, as the box has always had; the button Enter presses (Qt's default
// button, which follows the focus among the box's buttons) carries a dark ring.
QString buttonSheet()
{
    // A radius of 12 is half the smallest pill's height: 20 of content plus a 2 pixel border above
    // and below makes 24. The plain border is as wide as the ringed one, so a button keeps its
    // size when it becomes the default or takes the focus.
    return QStringLiteral("QPushButton { background-color: gray; color: white; border: 2px solid gray;"
                          " border-radius: 12px; padding: 0px 10px; min-width: 56px; min-height: 20px; }"
                          "QPushButton:default { border-color: #1f3f7f; }"
                          "QPushButton:focus { border-color: #1f3f7f; }"
                          "QPushButton:pressed { background-color: dimgray; }");
}

} // namespace

MessageBoxDialog::MessageBoxDialog(QWidget *parent, Icon icon, const QString &title, const QString &message,
                                   Buttons buttons, core::SizeMode sizeMode)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_icon(icon), m_buttons(buttons), m_title(title),
      m_message(message)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("MessageBox"));
    m_default = escapeAnswer();
    buildFrame(sizeMode);
    fitMessage(message);
    setDefaultAnswer(m_default);
}

MessageBoxDialog::~MessageBoxDialog() = default;

void MessageBoxDialog::buildFrame(core::SizeMode sizeMode)
{
    const core::ScreenDimensions &dims = core::screenDimensions(sizeMode);
    // The application's named styles (title strip, button strip); building them again with the
    // same tables changes nothing.
    {
        core::ScreenColors colors;
        const auto pattern = colors.getColorPattern(colors.getColorName().front()).value_or(core::ColorPattern{});
        WidgetStyle(pattern, core::ScreenFonts().patternFor(sizeMode));
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetFixedSize);  // not resizable: as large as the message needs

    auto *main = new QFrame(this);
    main->setFrameShape(QFrame::Box);
    main->setLineWidth(1);
    setStyleName(main, QStringLiteral("Dialog.TFrame"));
    outer->addWidget(main);
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleStrip = new QFrame(main);
    setStyleName(m_titleStrip, QStringLiteral("DIALOG_TITLE_AREA.TFrame"));
    m_titleStrip->setFixedHeight(dims.msgBoxTitleHeight);
    auto *titleRow = new QHBoxLayout(m_titleStrip);
    titleRow->setContentsMargins(FRAME_SPACE, 0, 0, 0);
    m_titleLabel = new QLabel(m_title, m_titleStrip);
    setStyleName(m_titleLabel, QStringLiteral("DIALOG_TITLE_AREA_Button.TLabel"));
    m_titleLabel->setFont(toQFont(core::ScreenFonts::makeFont(dims.layoutEntryFont, "NoGothic")));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    // The strip drags the box: its label lets the mouse through to it.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(m_titleLabel, 1);
    column->addWidget(m_titleStrip);

    auto *info = new QFrame(main);
    setStyleName(info, QStringLiteral("DIALOG_INFO_AREA.TFrame"));
    column->addWidget(info);
    auto *infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    QFrame *back = colouredFrame(info, "MsgBoxBackPanel", GROUND);
    infoColumn->addWidget(back);
    auto *backColumn = new QVBoxLayout(back);
    backColumn->setContentsMargins(0, FRAME_SPACE, 0, BELOW_STRIP);
    backColumn->setSpacing(1);

    m_messageFrame = colouredFrame(back, "MsgBoxMessageFrame", messageFrameColour(std::nullopt));
    auto *frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(FRAME_SPACE, 0, FRAME_SPACE, 0);
    frameRow->addWidget(m_messageFrame);
    backColumn->addLayout(frameRow, 1);
    auto *frameLayout = new QVBoxLayout(m_messageFrame);
    frameLayout->setContentsMargins(MESSAGE_FRAME, MESSAGE_FRAME, MESSAGE_FRAME, MESSAGE_FRAME);
    m_messagePanel = colouredFrame(m_messageFrame, "MsgBoxMessagePanel", GROUND);
    // A minimum, not a fixed size: a label with more or wider text pushes the panel, and through
    // the outer layout's size constraint the whole box, beyond 472 x 116.
    m_messagePanel->setMinimumSize(PANEL_WIDTH, PANEL_HEIGHT);
    frameLayout->addWidget(m_messagePanel);
    auto *panelRow = new QHBoxLayout(m_messagePanel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->setSpacing(0);

    // The reference below points to a member of images, so images has to live until the pixmap has
    // been handed to the label.
    ScreenImages images(core::sizeModeName(sizeMode));
    images.createMsgBoxIconImage();
    const QPixmap &picture = m_icon == Icon::Error     ? images.iconError
                             : m_icon == Icon::Warning  ? images.iconWarning
                             : m_icon == Icon::Question ? images.iconQuestion
                                                        : images.iconInformation;
    m_iconLabel = new QLabel(m_messagePanel);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setFixedWidth(ICON_COLUMN);
    // The twin drawn at twice the pixels on a scaled screen; at 100 % the picture itself.
    m_iconLabel->setPixmap(ScreenImages::sharpIcon(picture).pixmap(picture.size(), devicePixelRatioF()));
    m_iconLabel->setAccessibleName(m_icon == Icon::Error     ? tr("Error")
                                   : m_icon == Icon::Warning  ? tr("Warning")
                                   : m_icon == Icon::Question ? tr("Question")
                                                              : tr("Information"));
    panelRow->addWidget(m_iconLabel);

    m_messageLabel = new QLabel(m_messagePanel);
    setStyleName(m_messageLabel, QStringLiteral("DIALOG_BUTTON_AREA_Button.TLabel"));
    m_messageLabel->setFont(toQFont(core::ScreenFonts::makeFont(dims.layoutInfoParameterFont, "Gothic")));
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panelRow->addWidget(m_messageLabel, 1);

    m_buttonStrip = new QFrame(back);
    m_buttonStrip->setObjectName(QStringLiteral("MsgBoxButtonStrip"));
    setStyleName(m_buttonStrip, QStringLiteral("DIALOG_BUTTON_AREA_Button.TFrame"));
    m_buttonStrip->setFixedHeight(BUTTON_STRIP);
    m_buttonStrip->setStyleSheet(buttonSheet());
    backColumn->addWidget(m_buttonStrip);
    auto *buttonRow = new QHBoxLayout(m_buttonStrip);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(20);
    buttonRow->addStretch(1);
    switch (m_buttons) {
    case Buttons::Ok:
        m_ok = addButton(Answer::Ok, tr("OK"), "ButtonOK");
        break;
    // Both sets share Yes and No. Pointers to buttons the box lacks stay null, and button()
    // returns them as null.
    case Buttons::YesNoCancel:
    case Buttons::YesNo:
        m_yes = addButton(Answer::Yes, tr("&Yes"), "ButtonYes");
        m_no = addButton(Answer::No, tr("&No"), "ButtonNo");
        if (m_buttons == Buttons::YesNoCancel)
            m_cancel = addButton(Answer::Cancel, tr("Cancel"), "ButtonCancel");
        break;
    }
    buttonRow->addStretch(1);
}

// Needs m_buttonStrip with its QHBoxLayout already in place, because the layout is fetched from
// the strip and cast to that type. It appends, so calls belong between the two stretches that
// centre the row.
QPushButton *MessageBoxDialog::addButton(Answer answer, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, m_buttonStrip);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);  // Enter presses the focused button, else the default one
    b->setFocusPolicy(Qt::StrongFocus);
    QFont font = ScreenImages::pillFont(16);
    b->setFont(font);
    connect(b, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
    static_cast<QHBoxLayout *>(m_buttonStrip->layout())->addWidget(b, 0, Qt::AlignVCenter);
    return b;
}

// The wrapped message in the label, cut where the screen cannot hold it: the text column grows
// for lines wider than it in the fonts at hand, the box never grows beyond the screen.
void MessageBoxDialog::fitMessage(const QString &message)
{
    // Polishing applies the style to the label before it is shown, so that the metrics below
    // belong to the font it will be drawn with.
    m_messageLabel->ensurePolished();
    const QFontMetrics fm(m_messageLabel->font());
    // Without a primary screen the written box size stands in for the screen. That leaves 380 x
    // 114 for the text, which the free fitMessage raises to the column's own 382 x 116.
    QSize screen(BOX_WIDTH, 220);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = s->availableGeometry().size();
    // What the box needs around the text, with 2 for the outer line: 120 x 106. An available area
    // of 1920 x 1040 therefore leaves at most 1800 x 934 for the message.
    const QSize chrome(BOX_WIDTH - TEXT_COLUMN + 2, 220 - PANEL_HEIGHT + 2);
    // The qualified name is needed because the member fitMessage hides the free function. Wrapping
    // counts columns; fitting then measures pixels in the real font.
    const MessageFit fit =
        kiv::ui::fitMessage(wrapMessage(message), fm, QSize(TEXT_COLUMN, PANEL_HEIGHT), screen - chrome);
    m_messageLabel->setText(fit.text);
}

QString MessageBoxDialog::shownMessage() const
{
    return m_messageLabel->text();
}

QPushButton *MessageBoxDialog::button(Answer answer) const
{
    switch (answer) {
    case Answer::Ok: return m_ok;
    case Answer::Yes: return m_yes;
    case Answer::No: return m_no;
    case Answer::Cancel: return m_cancel;
    }
    return nullptr;
}

// Depends only on the button set, not on the focus or the default button:
// setDefaultAnswer(Answer::Yes) on a Yes-No box leaves Escape answering No.
MessageBoxDialog::Answer MessageBoxDialog::escapeAnswer() const
{
    switch (m_buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

void MessageBoxDialog::setDefaultAnswer(Answer answer)
{
    // An answer without a button returns before m_default changes, so m_default keeps naming a
    // button that the box has.
    QPushButton *b = button(answer);
    if (!b)
        return;
    m_default = answer;
    b->setDefault(true);
    b->setFocus(Qt::OtherFocusReason);
}

MessageBoxDialog::Answer MessageBoxDialog::ask()
{
    // The result code of exec() is not enough here: in a Yes-No-Cancel box Yes and No both end as
    // Accepted.
    exec();
    return answer();
}

void MessageBoxDialog::answerWith(Answer answer)
{
    m_answer = answer;
    // The cancel-like button ends as Rejected, the others as Accepted. In a box with only OK, OK
    // is the Escape answer, so pressing it gives Rejected; callers that need the choice read
    // answer(). The answer is stored first because done() emits finished.
    done(answer == escapeAnswer() ? Rejected : Accepted);
}

// Escape, the window manager's close and a test's reject() answer like the cancel-like button.
void MessageBoxDialog::reject()
{
    // An answer already stored is kept, so a later reject() cannot turn a Yes into a Cancel.
    if (!m_answer)
        m_answer = escapeAnswer();
    QDialog::reject();
}

void MessageBoxDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();  // the answer is wanted now: the keys go to the box
    if (QPushButton *b = button(m_default))
        b->setFocus(Qt::OtherFocusReason);
    // Show events can come more than once for one box. The flag is set before the hook runs, so a
    // hook that hides and shows the box again is not called a second time.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (shownHook())
            shownHook()(*this);
    }
}

void MessageBoxDialog::setShownHook(ShownHook hook)
{
    shownHook() = std::move(hook);
}

void MessageBoxDialog::mousePressEvent(QMouseEvent *event)
{
    // A press on the strip gets here because the title label lets the mouse through and a plain
    // QFrame ignores presses, which Qt then passes to the parent. The hit test needs the position
    // in the strip's own coordinates.
    if (event->button() == Qt::LeftButton && m_titleStrip
        && m_titleStrip->rect().contains(m_titleStrip->mapFrom(this, event->position().toPoint()))) {
        m_dragging = true;
        // The offset from the box's corner to the pointer stays fixed during the drag. With the
        // box at (300, 200) and a press at (340, 210) it is (40, 10); moving the pointer to (400,
        // 260) puts the box at (360, 250).
        m_dragOffset = event->globalPosition().toPoint() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void MessageBoxDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void MessageBoxDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

QString MessageBoxDialog::wrapMessage(const QString &message, int columns)
{
    return wrapBetweenWords(message, columns);
}

QString MessageBoxDialog::messageFrameColour(const std::optional<std::string> &colorName)
{
    static const std::map<std::string, const char *> table{
        {"RED", "lightcoral"}, {"GREEN", "lightgreen"}, {"BW", "gray"},       {"PINK", "pink"},
        {"VIOLET", "thistle"}, {"LIME", "palegreen"},   {"ORANGE", "wheat"},
    };
    // Names match exactly, upper case included, so "red" gets lightblue just as a missing name
    // does.
    auto it = colorName ? table.find(*colorName) : table.end();
    return QString::fromLatin1(it == table.end() ? "lightblue" : it->second);
}

} // namespace kiv::ui
