// ScreenImages: the button and message-box icons loaded from the icon folder
// (with drawn placeholders for missing files) and the images drawn by the program itself.
#pragma once

#include <QFont>
#include <QImage>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace kiv::ui {

class ScreenImages {
public:
    // `screenSizeMode` is "STANDARD_SIZE" or "MAGNIFY_SIZE"; `color` none or one of the colour variant
    // names ("RED" ... "ORANGE"). Anything else throws std::invalid_argument. Finds the icon root
    // (platform::resourcePath) and draws the 18 x 18 check images.
    explicit ScreenImages(const std::string &screenSizeMode = "STANDARD_SIZE",
                                          const std::optional<std::string> &color = std::nullopt);

    // Loads the icons of the set "LAYOUT_SETTING" or "CUSTOM_EDITOR" that btnImage lacks and
    // returns btnImage; a key already present keeps its first image. Another name throws.
    const std::map<std::string, QPixmap> &defineBtnIcon(const std::string &mode);
    // Replaces chkImage with "On", "Off" and "OnOff" of the given size.
    void createCheckButtonImage(QSize markSize = QSize(18, 18));
    // Fills replaceButtonImage with "Up" and "Down" (140 x 30).
    void createUpDownButtonImage(const QString &fgColor, const QString &bgColor);
    // The four message icons (64 x 64) and the four pill buttons (80 x 24).
    void createMsgBoxIconImage();

    // Loads one icon scaled to `size`, or draws the placeholder when the file cannot be read.
    // A size that is not positive throws std::invalid_argument.
    static QImage loadImage(const QString &path, QSize size);
    // The icon of a button or message image: the image itself, and where a twin drawn at twice its
    // pixels was loaded or drawn with it ("NAME@2x.png" beside the file), that twin too, so that a
    // 150 % or 200 % screen shows sharp edges instead of an enlarged 1x picture.
    static QIcon sharpIcon(const QPixmap &image);
    // The grey placeholder with the red frame and diagonal.
    static QImage placeholderImage(QSize size);
    // One pill-shaped text button of the message box; `scale` 2 draws it on twice the pixels.
    static QImage pillButtonImage(const QString &text, int scale = 1);
    // Top-left corner of a pill button's text: (trunc(W/2 - L/2 * S/2), trunc((H - 0.8 S) / 2)).
    static QPoint pillTextPosition(int w, int h, int fontSize, int length);
    // The bold gothic face of the pill texts: "YuGothB.ttc" where it is installed, otherwise an
    // installed bold Japanese gothic face. `source` (optional) receives a description.
    static QFont pillFont(int pixelSize, QString *source = nullptr);

    std::string screenSizeMode;
    std::optional<std::string> color;
    QSize buttonIconSize;
    QString iconRoot;      // "icon" in the working folder, else in the install's data folder
    QString btnImgPath;   // iconRoot + "/btn_img"
    QString msgImgPath;   // iconRoot + "/msg_img"

    std::map<std::string, QPixmap> btnImage;
    std::map<std::string, QPixmap> chkImage;
    std::map<std::string, QPixmap> replaceButtonImage;

    QPixmap iconError;
    QPixmap iconWarning;
    QPixmap iconInformation;
    QPixmap iconQuestion;
    QPixmap btnYesObjImg;
    QPixmap btnNoObjImg;
    QPixmap btnOkObjImg;
    QPixmap btnCancelObjImg;
};

} // namespace kiv::ui
