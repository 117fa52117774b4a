// CommonMessageBoxDialog: arguments, layout of the box, button sets and their keys.
#include "ui/framework/message_box.hpp"

#include "ui/framework/east_asian_width.hpp"
#include "ui/framework/message_box_fit.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kiv::ui {

namespace {

CommonMessageBoxDialog::ShownHook &shownHook()
{
    static CommonMessageBoxDialog::ShownHook hook;
    return hook;
}

QFrame *panel(QWidget *parent, const char *name, const QString &colour, QRect geometry)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::NoFrame);
    if (!colour.isEmpty())
        f->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }")
                             .arg(f->objectName(), TaggedCanvas::tkColor(colour).name()));
    f->setGeometry(geometry);
    return f;
}

} // namespace

CommonMessageBoxDialog::CommonMessageBoxDialog(screen_layout *parent_screen_, const std::string &size_mode_,
                                               const QString &title, const QString &message, int state,
                                               const QString &msg_type)
    : dialog_custom(parent_screen_, size_mode_)
{
    const QStringList kinds{QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("information"),
                            QStringLiteral("question")};
    if (state < 1 || state > 3 || !kinds.contains(msg_type))
        return;  // refused: nothing shown, no answer
    _layout_();
    _create_instScreenObj_();
    images = std::make_unique<kiv_clinet_main_screen_image>(core::sizeModeName(core::normalizeSizeMode(size_mode)),
                                                            color);
    images->create_MsgBoxIconImage();

    box_state = state;
    box_title = title;
    sizeForMessage(message);
    screen_w = dlg_size.width();
    screen_h = dlg_size.height();
    title_bar_width = dlg_size.width() - 2;

    CreateDialog();
    window()->setWindowTitle(title);
    create_MainFrame(window(), true);
    CreateMessageArea(msg_type);
    waitUntilClosed();
}

CommonMessageBoxDialog::~CommonMessageBoxDialog() = default;

void CommonMessageBoxDialog::_dialog_shown_()
{
    QWidget *focus = box_state == 1 ? ButtonOK.data() : box_state == 2 ? ButtonNo.data() : ButtonCancel.data();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    if (shownHook())
        shownHook()(*this);
}

void CommonMessageBoxDialog::_close_requested_()
{
    return_state = defaultAnswer();
    _quit();
}

void CommonMessageBoxDialog::setShownHook(ShownHook hook)
{
    shownHook() = std::move(hook);
}

void CommonMessageBoxDialog::_layout_()
{
    titleAndInfoLayout();
}

QString CommonMessageBoxDialog::match_num_chars(const QString &message)
{
    return wrapMessage(message, 50);
}

QString CommonMessageBoxDialog::messageFrameColour(const std::optional<std::string> &colorName)
{
    static const std::map<std::string, const char *> table{
        {"RED", "lightcoral"}, {"GREEN", "lightgreen"}, {"BW", "gray"},       {"PINK", "pink"},
        {"VIOLET", "thistle"}, {"LIME", "palegreen"},   {"ORANGE", "wheat"},
    };
    auto it = colorName ? table.find(*colorName) : table.end();
    return QString::fromLatin1(it == table.end() ? "lightblue" : it->second);
}

namespace {

// The written box: 500 x 220 inside its line; the text column is what the message panel
// (472 x 116) leaves beside the icon's 90.
constexpr int BOX_WIDTH = 500;
constexpr int BOX_HEIGHT = 220;
constexpr int ICON_COLUMN = 90;
constexpr int TEXT_COLUMN = BOX_WIDTH - 2 * DIALOG_FRAME_SPACE - 2 * MESSAGE_FRAME_WIDTH - ICON_COLUMN;
constexpr int TEXT_ROW = 116;

} // namespace

// The message label as it will be drawn: its style may carry a font and a padding of its own.
void CommonMessageBoxDialog::styleMessageLabel(QLabel *label) const
{
    setStyleName(label, QStringLiteral("DIALOG_BUTTON_AREA_Button.TLabel"));
    label->setFont(toQFont(core::screen_font::_set_font_(dims().LayoutInfoParameter_Font_, "Gothic")));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
}

// The written box where the wrapped message fits; wider where a line needs more than the text
// column in the fonts at hand, taller for more lines than the panel holds. Never larger than
// the screen: what does not fit there is elided.
void CommonMessageBoxDialog::sizeForMessage(const QString &message)
{
    QLabel probe;
    styleMessageLabel(&probe);
    const QFontMetrics fm(probe.font());
    // The style's padding around the text, measured on the probe with whatever font it ends up with.
    probe.ensurePolished();
    probe.setText(QStringLiteral("x"));
    const QRect x = probe.fontMetrics().boundingRect(QRect(0, 0, 32767, 32767), Qt::AlignLeft, probe.text());
    const QSize padding = probe.sizeHint() - x.size();

    QSize screen(BOX_WIDTH, BOX_HEIGHT);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = s->availableGeometry().size();
    const QSize chrome = padding + QSize(BOX_WIDTH - TEXT_COLUMN + 2 * DIALOG_FRAME_LINE,
                                         BOX_HEIGHT - TEXT_ROW + 2 * DIALOG_FRAME_LINE);
    const MessageFit fit = fitMessage(match_num_chars(message), fm, QSize(TEXT_COLUMN, TEXT_ROW) - padding,
                                      screen - chrome);
    box_message = fit.text;
    dlg_size = fit.textSize + chrome;
}

void CommonMessageBoxDialog::CreateMessageArea(const QString &msg_type)
{
    const CustomAreas areas = CreateCustomArea(box_title);
    LabelTitle = areas.titleLabel;
    if (!areas.info)
        return;
    QFrame *info = areas.info->frame;
    const int w = areas.info->width;        // 500 for a message that fits the written box
    const int h = areas.info->height;       // 180 likewise
    const int strip = 36;
    const int frameW = w - 2 * DIALOG_FRAME_SPACE;                        // 480
    const int frameH = h - 2 * DIALOG_FRAME_SPACE - strip;                // 124

    QFrame *back = panel(info, "MsgBoxBackPanel", item_ground_color, QRect(1, 1, w, h - 2));
    FrameMessage = panel(info, "MsgBoxMessageFrame", messageFrameColour(color),
                         QRect(DIALOG_FRAME_SPACE, DIALOG_FRAME_SPACE, frameW, frameH));
    PanelMessage = panel(info, "MsgBoxMessagePanel", item_ground_color,
                         QRect(DIALOG_FRAME_SPACE + MESSAGE_FRAME_WIDTH, DIALOG_FRAME_SPACE + MESSAGE_FRAME_WIDTH,
                               frameW - 2 * MESSAGE_FRAME_WIDTH, frameH - 2 * MESSAGE_FRAME_WIDTH));

    auto *grid = new QGridLayout(PanelMessage);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnMinimumWidth(0, ICON_COLUMN);
    grid->setRowMinimumHeight(0, frameH - 2 * MESSAGE_FRAME_WIDTH);
    grid->setColumnStretch(1, 1);
    LabelIcon = new QLabel(PanelMessage);
    LabelIcon->setAlignment(Qt::AlignCenter);
    const QPixmap *icon = msg_type == QLatin1String("error")     ? &images->icon_Error
                          : msg_type == QLatin1String("warning") ? &images->icon_Warning
                          : msg_type == QLatin1String("question") ? &images->icon_Question
                                                                  : &images->icon_Information;
    LabelIcon->setPixmap(*icon);
    grid->addWidget(LabelIcon, 0, 0);
    LabelMessage = new QLabel(box_message, PanelMessage);
    styleMessageLabel(LabelMessage);
    grid->addWidget(LabelMessage, 0, 1, Qt::AlignLeft);

    FrameButtons = new QFrame(back);
    FrameButtons->setObjectName(QStringLiteral("MsgBoxButtonStrip"));
    setStyleName(FrameButtons, QStringLiteral("DIALOG_BUTTON_AREA_Button.TFrame"));
    FrameButtons->setGeometry(1, DIALOG_FRAME_SPACE + frameH + 1, w, strip);

    const int c = title_bar_width / 2;
    switch (box_state) {
    case 1:
        ButtonOK = addButton("ButtonOK", images->btn_ok_obj_img, 1, 1 + c - 40, 1 + strip / 2 - 12);
        break;
    case 2:
        ButtonYes = addButton("ButtonYes", images->btn_yes_obj_img, 1, c - (80 + 10), strip / 2 - 12);
        ButtonNo = addButton("ButtonNo", images->btn_no_obj_img, 2, c + 10, strip / 2 - 12);
        break;
    default:
        ButtonYes = addButton("ButtonYes", images->btn_yes_obj_img, 1, 1 + c - (120 + 2 * 10), 7);
        ButtonNo = addButton("ButtonNo", images->btn_no_obj_img, 2, 1 + c - 40, 7);
        ButtonCancel = addButton("ButtonCancel", images->btn_cancel_obj_img, 3, 1 + c + 40 + 2 * 10, 7);
        break;
    }
}

QPushButton *CommonMessageBoxDialog::addButton(const char *name, const QPixmap &image, int answer, int x, int y)
{
    QPushButton *button = imageButton(FrameButtons, name, image, QPoint(x, y));
    button->setProperty("kivAnswer", answer);
    connect(button, &QPushButton::clicked, this, [this, answer] { btn_msgbox_clicked(answer); });
    return button;
}

bool CommonMessageBoxDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && button->parentWidget() == FrameButtons
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool space = key == Qt::Key_Space;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!space && !enter)
            return false;
        // Only the keys of the button set act; the button's own key handling is kept out.
        const bool bound = space || (enter && button == ButtonOK);
        if (bound && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            press_space(button->property("kivAnswer").toInt());
        return true;
    }
    return dialog_custom::eventFilter(watched, event);
}

void CommonMessageBoxDialog::btn_msgbox_clicked(int state)
{
    return_state = state;
    isDestroy = true;
}

void CommonMessageBoxDialog::press_space(int state)
{
    btn_msgbox_clicked(state);
    dialog_mouse_release();
}

} // namespace kiv::ui
