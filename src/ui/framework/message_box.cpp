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

CommonMessageBoxDialog::CommonMessageBoxDialog(ScreenLayout *opener, const std::string &initialSizeMode,
                                               const QString &title, const QString &message, int state,
                                               const QString &msgType)
    : ModalDialog(opener, initialSizeMode)
{
    const QStringList kinds{QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("information"),
                            QStringLiteral("question")};
    if (state < 1 || state > 3 || !kinds.contains(msgType))
        return;  // refused: nothing shown, no answer
    describeAreas();
    createScreenObjects();
    images = std::make_unique<ScreenImages>(core::sizeModeName(core::normalizeSizeMode(screenSizeMode)),
                                                            color);
    images->createMsgBoxIconImage();

    boxState = state;
    boxTitle = title;
    sizeForMessage(message);
    screenWidth = dlgSize.width();
    screenHeight = dlgSize.height();
    titleBarWidth = dlgSize.width() - 2;

    createDialog();
    window()->setWindowTitle(title);
    createMainFrame(window(), true);
    createMessageArea(msgType);
    waitUntilClosed();
}

CommonMessageBoxDialog::~CommonMessageBoxDialog() = default;

void CommonMessageBoxDialog::dialogShown()
{
    QWidget *focus = boxState == 1 ? buttonOk.data() : boxState == 2 ? buttonNo.data() : buttonCancel.data();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    if (shownHook())
        shownHook()(*this);
}

void CommonMessageBoxDialog::closeRequested()
{
    returnState = defaultAnswer();
    quitDialog();
}

void CommonMessageBoxDialog::setShownHook(ShownHook hook)
{
    shownHook() = std::move(hook);
}

void CommonMessageBoxDialog::describeAreas()
{
    titleAndInfoLayout();
}

QString CommonMessageBoxDialog::matchNumChars(const QString &message)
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
    label->setFont(toQFont(core::ScreenFonts::makeFont(dims().layoutInfoParameterFont, "Gothic")));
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
    const MessageFit fit = fitMessage(matchNumChars(message), fm, QSize(TEXT_COLUMN, TEXT_ROW) - padding,
                                      screen - chrome);
    boxMessage = fit.text;
    dlgSize = fit.textSize + chrome;
}

void CommonMessageBoxDialog::createMessageArea(const QString &msgType)
{
    const CustomAreas areas = createCustomArea(boxTitle);
    labelTitle = areas.titleLabel;
    if (!areas.info)
        return;
    QFrame *info = areas.info->frame;
    const int w = areas.info->width;        // 500 for a message that fits the written box
    const int h = areas.info->height;       // 180 likewise
    const int strip = 36;
    const int frameW = w - 2 * DIALOG_FRAME_SPACE;                        // 480
    const int frameH = h - 2 * DIALOG_FRAME_SPACE - strip;                // 124

    QFrame *back = panel(info, "MsgBoxBackPanel", itemGroundColor, QRect(1, 1, w, h - 2));
    frameMessage = panel(info, "MsgBoxMessageFrame", messageFrameColour(color),
                         QRect(DIALOG_FRAME_SPACE, DIALOG_FRAME_SPACE, frameW, frameH));
    panelMessage = panel(info, "MsgBoxMessagePanel", itemGroundColor,
                         QRect(DIALOG_FRAME_SPACE + MESSAGE_FRAME_WIDTH, DIALOG_FRAME_SPACE + MESSAGE_FRAME_WIDTH,
                               frameW - 2 * MESSAGE_FRAME_WIDTH, frameH - 2 * MESSAGE_FRAME_WIDTH));

    auto *grid = new QGridLayout(panelMessage);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnMinimumWidth(0, ICON_COLUMN);
    grid->setRowMinimumHeight(0, frameH - 2 * MESSAGE_FRAME_WIDTH);
    grid->setColumnStretch(1, 1);
    labelIcon = new QLabel(panelMessage);
    labelIcon->setAlignment(Qt::AlignCenter);
    const QPixmap *icon = msgType == QLatin1String("error")     ? &images->iconError
                          : msgType == QLatin1String("warning") ? &images->iconWarning
                          : msgType == QLatin1String("question") ? &images->iconQuestion
                                                                  : &images->iconInformation;
    // The twin drawn at twice the pixels on a scaled screen; at 100 % the picture itself.
    labelIcon->setPixmap(ScreenImages::sharpIcon(*icon).pixmap(icon->size(), labelIcon->devicePixelRatioF()));
    grid->addWidget(labelIcon, 0, 0);
    labelMessage = new QLabel(boxMessage, panelMessage);
    styleMessageLabel(labelMessage);
    grid->addWidget(labelMessage, 0, 1, Qt::AlignLeft);

    frameButtons = new QFrame(back);
    frameButtons->setObjectName(QStringLiteral("MsgBoxButtonStrip"));
    setStyleName(frameButtons, QStringLiteral("DIALOG_BUTTON_AREA_Button.TFrame"));
    frameButtons->setGeometry(1, DIALOG_FRAME_SPACE + frameH + 1, w, strip);

    const int c = titleBarWidth / 2;
    switch (boxState) {
    case 1:
        buttonOk = addButton("ButtonOK", images->btnOkObjImg, 1, 1 + c - 40, 1 + strip / 2 - 12);
        break;
    case 2:
        buttonYes = addButton("ButtonYes", images->btnYesObjImg, 1, c - (80 + 10), strip / 2 - 12);
        buttonNo = addButton("ButtonNo", images->btnNoObjImg, 2, c + 10, strip / 2 - 12);
        break;
    default:
        buttonYes = addButton("ButtonYes", images->btnYesObjImg, 1, 1 + c - (120 + 2 * 10), 7);
        buttonNo = addButton("ButtonNo", images->btnNoObjImg, 2, 1 + c - 40, 7);
        buttonCancel = addButton("ButtonCancel", images->btnCancelObjImg, 3, 1 + c + 40 + 2 * 10, 7);
        break;
    }
}

QPushButton *CommonMessageBoxDialog::addButton(const char *name, const QPixmap &image, int answer, int x, int y)
{
    QPushButton *button = imageButton(frameButtons, name, image, QPoint(x, y));
    button->setProperty("kivAnswer", answer);
    connect(button, &QPushButton::clicked, this, [this, answer] { btnMsgboxClicked(answer); });
    return button;
}

bool CommonMessageBoxDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && button->parentWidget() == frameButtons
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool space = key->key() == Qt::Key_Space;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!space && !enter && !escape)
            return false;
        // Space and Enter answer with the focused button (at first the box's default: OK, No or
        // Cancel); Escape answers as the box's safe answer, whichever button has the focus. The
        // button's own key handling is kept out.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            pressSpace(escape ? defaultAnswer() : button->property("kivAnswer").toInt());
        return true;
    }
    return ModalDialog::eventFilter(watched, event);
}

void CommonMessageBoxDialog::btnMsgboxClicked(int state)
{
    returnState = state;
    isDestroy = true;
}

void CommonMessageBoxDialog::pressSpace(int state)
{
    btnMsgboxClicked(state);
    dialogMouseRelease();
}

} // namespace kiv::ui
