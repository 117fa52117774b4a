// kiv_clinet_main_screen_image: the button and message-box icons loaded from the icon folder
// (with drawn placeholders for missing files) and the images drawn by the program itself.
#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace kiv::ui {

class kiv_clinet_main_screen_image {
public:
    // `size_mode` is "STANDARD_SIZE" or "MAGNIFY_SIZE"; `color` none or one of the colour variant
    // names ("RED" ... "ORANGE"). Anything else throws std::invalid_argument. Finds the icon root
    // (platform::resourcePath) and draws the 18 x 18 check images.
    explicit kiv_clinet_main_screen_image(const std::string &size_mode = "STANDARD_SIZE",
                                          const std::optional<std::string> &color = std::nullopt);

    // Loads the icons of the set "LAYOUT_SETTING" or "CUSTOM_EDITOR" that btn_image lacks and
    // returns btn_image; a key already present keeps its first image. Another name throws.
    const std::map<std::string, QPixmap> &defineBtnIcon(const std::string &mode);
    // Replaces chk_image with "On", "Off" and "OnOff" of the given size.
    void create_CheckButtonImage(QSize mark_size = QSize(18, 18));
    // Fills replace_button_image with "Up" and "Down" (140 x 30).
    void create_UpDownButtonImage(const QString &fg_color, const QString &bg_color);
    // The four message icons (64 x 64) and the four pill buttons (80 x 24).
    void create_MsgBoxIconImage();

    // Loads one icon scaled to `size`, or draws the placeholder when the file cannot be read.
    // A size that is not positive throws std::invalid_argument.
    static QImage _load_image_(const QString &path, QSize size);
    // The grey placeholder with the red frame and diagonal.
    static QImage placeholderImage(QSize size);
    // One pill-shaped text button of the message box.
    static QImage pillButtonImage(const QString &text);
    // Top-left corner of a pill button's text: (trunc(W/2 - L/2 * S/2), trunc((H - 0.8 S) / 2)).
    static QPoint pillTextPosition(int w, int h, int fontSize, int length);
    // The bold gothic face of the pill texts: "YuGothB.ttc" where it is installed, otherwise an
    // installed bold Japanese gothic face. `source` (optional) receives a description.
    static QFont pillFont(int pixelSize, QString *source = nullptr);

    std::string size_mode;
    std::optional<std::string> color;
    QSize icon_size;
    QString icon_root;      // "icon" in the working folder, else in the install's data folder
    QString btn_img_path;   // icon_root + "/btn_img"
    QString msg_img_path;   // icon_root + "/msg_img"

    std::map<std::string, QPixmap> btn_image;
    std::map<std::string, QPixmap> chk_image;
    std::map<std::string, QPixmap> replace_button_image;

    QPixmap icon_Error;
    QPixmap icon_Warning;
    QPixmap icon_Information;
    QPixmap icon_Question;
    QPixmap btn_yes_obj_img;
    QPixmap btn_no_obj_img;
    QPixmap btn_ok_obj_img;
    QPixmap btn_cancel_obj_img;
};

} // namespace kiv::ui
