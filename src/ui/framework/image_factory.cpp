// ScreenImages: icon sets, placeholders and drawn images.
#include "ui/framework/image_factory.hpp"

#include "platform/fonts.hpp"
#include "platform/resources.hpp"
#include "ui/framework/image_factory_raster.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kiv::ui {

namespace {

// Loads the GIF icons from disk, draws the check marks, arrows and pill buttons pixel by pixel,
// and keeps the results as pixmaps in the maps and members of ScreenImages. The constructor
// settles icon size and folders, on which the later loading calls depend. Pictures drawn or loaded
// at double size go into one table shared by all instances, keyed by the cache key of the normal
// picture. sharpIcon looks a picture up there, so it must be given the stored pixmap or an
// unmodified copy. Pixmaps and fonts need a running QGuiApplication, so even the constructor must
// come after it.
struct IconEntry {
    const char *key;
    const char *file;
    bool layoutSetting;
    bool customEditor;
};

// The two flags say which set an icon belongs to, layoutSetting first. Seven icons are in both
// sets, so loading one set after the other adds only what is new.
constexpr std::array<IconEntry, 14> BUTTON_ICONS{{
    {"icon_ok", "32x32_ok.gif", true, true},
    {"icon_cancel", "32x32_cancel.gif", true, true},
    {"icon_save", "32x32_save.gif", true, true},
    {"icon_mem_in", "32x32_mem_in.gif", true, false},
    {"icon_mem_out", "32x32_mem_out.gif", true, false},
    {"icon_mem_import", "32x32_mem_import.gif", true, false},
    {"icon_print", "32x32_print.gif", true, false},
    {"icon_new", "32x32_new.gif", true, true},
    {"icon_copy", "32x32_copy.gif", true, true},
    {"icon_trash", "32x32_trash.gif", true, true},
    {"icon_settings", "32x32_settings.gif", true, true},
    {"icon_window_info", "32x32_windowinfo.gif", false, true},
    {"icon_template", "32x32_template.gif", false, true},
    {"icon_arrange", "32x32_arrange.gif", false, true},
}};

// Compared with case: "RED" is accepted, "red" makes the constructor throw.
constexpr std::array<const char *, 7> COLOR_VARIANTS{"RED", "GREEN", "BW", "PINK", "VIOLET", "LIME", "ORANGE"};

// A default-constructed QSize is -1 x -1 and so is turned down here as well.
void checkSize(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        throw std::invalid_argument("image size must be two positive whole numbers, got " +
                                    std::to_string(size.width()) + " x " + std::to_string(size.height()));
}

QImage transparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so everything not drawn later depends on this fill.
    image.fill(Qt::transparent);
    return image;
}

// Searches the installed font folders for a font file by name.
QString findFontFile(const QString &fileName)
{
    // The folders are searched in this order with all their subfolders, and the first match wins.
    QStringList roots = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    roots << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
          << QDir::homePath() + QStringLiteral("/.fonts");
    const QString windir = qEnvironmentVariable("WINDIR");
    // Without this test an unset variable would add the unrelated folder "/Fonts".
    if (!windir.isEmpty())
        roots << windir + QStringLiteral("/Fonts");
    const QString localAppData = qEnvironmentVariable("LOCALAPPDATA");
    if (!localAppData.isEmpty())
        roots << localAppData + QStringLiteral("/Microsoft/Windows/Fonts");
    for (const QString &root : roots) {
        if (!QDir(root).exists())
            continue;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // Case is ignored because installed copies may be spelled differently, for example
            // "YUGOTHB.TTC".
            if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
                return it.filePath();
        }
    }
    // An empty path means not found; pillFont then falls back to another face.
    return {};
}

} // namespace

ScreenImages::ScreenImages(const std::string &initialSizeMode,
                                                           const std::optional<std::string> &initialColor)
    : screenSizeMode(initialSizeMode), color(initialColor)
{
    // The size chosen here is the one defineBtnIcon scales its icons to; message icons and pills
    // keep their own fixed sizes.
    if (screenSizeMode == "STANDARD_SIZE")
        buttonIconSize = QSize(32, 32);
    else if (screenSizeMode == "MAGNIFY_SIZE")
        buttonIconSize = QSize(46, 46);
    else
        throw std::invalid_argument("unknown size mode \"" + screenSizeMode + "\"");
    if (color && std::find(COLOR_VARIANTS.begin(), COLOR_VARIANTS.end(), *color) == COLOR_VARIANTS.end())
        throw std::invalid_argument("unknown colour variant \"" + *color + "\"");
    iconRoot = platform::resourcePath(QStringLiteral("icon"));
    btnImgPath = iconRoot + QStringLiteral("/btn_img");
    msgImgPath = iconRoot + QStringLiteral("/msg_img");
    // The check images need no file, so they are ready at once; the other sets wait for their own
    // calls.
    createCheckButtonImage();
}

QImage ScreenImages::placeholderImage(QSize size)
{
    checkSize(size);
    const int w = size.width(), h = size.height();
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(150, 150, 150));
    // The margin is a sixteenth of each side: 32 x 32 gives 2, so the frame runs from (2, 2) to
    // (30, 30). Below 16 pixels the margin is 0 and the outer ring's right and bottom lines fall
    // outside the image, where they are clipped.
    const int gx = w / 16, gy = h / 16;
    const QColor red(250, 30, 30);
    raster::outlineRectangle(image, gx, gy, w - gx, h - gy, red, 2);
    raster::line(image, w - gx, gy, gx, h - gy, red, 2);
    return image;
}

QImage ScreenImages::loadImage(const QString &path, QSize size)
{
    checkSize(size);
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        // Missing or unreadable: never stops a screen, but say so once, so that a broken
        // install is easy to see.
        static bool told = false;
        if (!told)
            qWarning("icon file %s cannot be read; drawing a placeholder (told once)", qUtf8Printable(path));
        told = true;
        return placeholderImage(size);
    }
    // The result has exactly `size`, whatever the file's proportions: a 32 x 16 picture asked for
    // as 32 x 32 is stretched.
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// Button images and their twins at twice the pixels, by the image's cache key (copies of a
// pixmap share it).
std::map<qint64, QPixmap> &twins()
{
    // Entries are never removed, so a twin stays available until the program ends.
    static std::map<qint64, QPixmap> table;
    return table;
}

// Keeps `twice` (drawn at twice the pixels of `image`) as the image's twin.
void addTwin(const QPixmap &image, QPixmap twice)
{
    // With ratio 2 a 64 x 64 picture counts as 32 x 32 in layout. `image` must be finished before
    // this call, since painting on it later would change its cache key and lose the twin.
    twice.setDevicePixelRatio(2.0);
    twins()[image.cacheKey()] = std::move(twice);
}

// The twin beside a loaded picture ("NAME@2x.png"), where there is one.
void loadTwin(const QPixmap &image, const QString &path)
{
    const QString twin = path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
    // The test comes first because loadImage would answer a missing twin with a placeholder, which
    // would then show on 200 % screens.
    if (QFileInfo::exists(twin))
        addTwin(image, QPixmap::fromImage(ScreenImages::loadImage(twin, image.size() * 2)));
}

} // namespace

QIcon ScreenImages::sharpIcon(const QPixmap &image)
{
    QIcon icon(image);
    // A picture without a twin still gives a usable icon, holding just the 1x pixmap.
    if (auto twin = twins().find(image.cacheKey()); twin != twins().end()) {
        icon.addPixmap(twin->second);
        // 150 %: the twin reduced, sharper than the 1x picture enlarged.
        QPixmap half = twin->second.scaled(image.size() * 3 / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A 32 x 32 button has a 64 x 64 twin, reduced here to 48 x 48; ratio 1.5 makes that count
        // as 32 x 32 again.
        half.setDevicePixelRatio(1.5);
        icon.addPixmap(half);
    }
    return icon;
}

const std::map<std::string, QPixmap> &ScreenImages::defineBtnIcon(const std::string &mode)
{
    const bool layoutSetting = mode == "LAYOUT_SETTING";
    // Checked before anything is loaded, so a wrong name leaves btnImage as it was.
    if (!layoutSetting && mode != "CUSTOM_EDITOR")
        throw std::invalid_argument("unknown button icon set \"" + mode + "\"");
    for (const IconEntry &entry : BUTTON_ICONS) {
        // Skips icons outside the set and those already loaded. The map collects both sets:
        // "LAYOUT_SETTING" gives 11 keys, and "CUSTOM_EDITOR" afterwards adds 3. A caller may
        // therefore find icons of the other set in the result.
        if (!(layoutSetting ? entry.layoutSetting : entry.customEditor) || btnImage.count(entry.key))
            continue;
        const QString path = btnImgPath + QLatin1Char('/') + QString::fromLatin1(entry.file);
        const QPixmap image = QPixmap::fromImage(loadImage(path, buttonIconSize));
        loadTwin(image, path);
        // The map holds a copy with the same cache key, so the twin just registered is found
        // through it.
        btnImage.emplace(entry.key, image);
    }
    return btnImage;
}

void ScreenImages::createCheckButtonImage(QSize markSize)
{
    checkSize(markSize);
    const int w = markSize.width(), h = markSize.height();
    auto box = [&] {
        QImage image = transparentImage(w, h);
        // The box runs to (W, H): its right and bottom outline fall outside the image.
        raster::fillRectangle(image, 0, 0, w, h, raster::imageColor(QStringLiteral("white")));
        raster::outlineRectangle(image, 0, 0, w, h, raster::imageColor(QStringLiteral("gray")), 1);
        return image;
    };
    // Both diagonals aim at the corners of the (W, H) box, one pixel outside the image. At 18 x 18
    // the first covers (0, 0) to (17, 17), while the second is clipped to (1, 17) to (17, 1).
    auto cross = [&](const QString &colour) {
        QImage image = box();
        const QColor c = raster::imageColor(colour);
        raster::line(image, 0, 0, w, h, c);
        raster::line(image, 0, h, w, 0, c);
        return image;
    };
    chkImage.clear();
    chkImage["On"] = QPixmap::fromImage(cross(QStringLiteral("black")));
    chkImage["Off"] = QPixmap::fromImage(box());
    chkImage["OnOff"] = QPixmap::fromImage(cross(QStringLiteral("silver")));
}

void ScreenImages::createUpDownButtonImage(const QString &fgColor, const QString &bgColor)
{
    // Both names are resolved before drawing, so an unknown colour throws while replaceButtonImage
    // is still unchanged.
    const QColor fg = raster::imageColor(fgColor), bg = raster::imageColor(bgColor);
    // `scale` 2 draws the twin for 200 % screens: the same arrow on twice the pixels.
    auto arrow = [&](bool up, int scale) {
        const int w = 140 * scale, h = 30 * scale, margin = 3 * scale;
        // At scale 1 the apex is x = 69 and the base runs from 55 to 85; the up arrow has its tip
        // on row 3 and its base on row 26. At scale 2 these are 138, 110 to 170, 6 and 53.
        const int apex = w / 2 - scale, left = w / 2 - h / 2, right = w / 2 + h / 2;
        const int tipY = up ? margin : h - 1 - margin;
        const int baseY = up ? h - 1 - margin : margin;
        QImage image = transparentImage(w, h);
        raster::fillRectangle(image, 0, 0, w - 1, h - 1, bg);
        raster::fillPolygon(image, {QPoint(apex, tipY), QPoint(left, baseY), QPoint(right, baseY)}, fg);
        return QPixmap::fromImage(image);
    };
    for (const bool up : {true, false}) {
        const QPixmap image = arrow(up, 1);
        addTwin(image, arrow(up, 2));
        replaceButtonImage[up ? "Up" : "Down"] = image;
    }
}

// Takes each character as half the font size wide. "Yes" at size 16 in an 80 x 24 pill gives x =
// 40 - 12 = 28 and y = trunc(5.6) = 5.
QPoint ScreenImages::pillTextPosition(int w, int h, int fontSize, int length)
{
    const double s = fontSize;
    return QPoint(int(std::trunc(w / 2.0 - length / 2.0 * s / 2.0)), int(std::trunc((h - 0.8 * s) / 2.0)));
}

QFont ScreenImages::pillFont(int pixelSize, QString *source)
{
    // The folder search and font registration run once per process, and a failure is remembered
    // too.
    static const QString yuGothicFamily = [] {
        const QString file = findFontFile(QStringLiteral("YuGothB.ttc"));
        if (file.isEmpty())
            return QString();
        const int id = QFontDatabase::addApplicationFont(file);
        // A file that cannot be registered gives id -1 and so an empty family, the same as a file
        // not found.
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.value(0);
    }();
    QFont font;
    if (!yuGothicFamily.isEmpty()) {
        font.setFamily(yuGothicFamily);
        if (source)
            *source = QStringLiteral("YuGothB.ttc (%1)").arg(yuGothicFamily);
    } else {
        const QString gothic = platform::japaneseGothicFamily();
        if (!gothic.isEmpty())
            font.setFamily(gothic);
        if (source)
            *source = gothic.isEmpty() ? QStringLiteral("default bold") : gothic + QStringLiteral(" Bold");
    }
    font.setWeight(QFont::Bold);
    // Sized in pixels, not points, so that the text fits the pill whatever the screen's DPI.
    font.setPixelSize(pixelSize);
    return font;
}

QImage ScreenImages::pillButtonImage(const QString &text, int scale)
{
    const int w = 80 * scale, h = 24 * scale, fontSize = 16 * scale;
    const QColor gray = raster::imageColor(QStringLiteral("gray"));
    QImage image = transparentImage(w, h);
    // Two discs as wide as the pill is high form the ends. At scale 1 they cover x 0 to 23 and 56
    // to 79, and the rectangle from 12 to 68 joins their middles.
    raster::fillEllipse(image, 0, 0, h - 1, h - 1, gray);
    raster::fillEllipse(image, w - h, 0, w - 1, h - 1, gray);
    raster::fillRectangle(image, h / 2, 0, int(std::trunc(w - h / 2.0)), h - 1, gray);

    // A trailing blank counts in the length: "No " starts at x = 28, where "No" would start at 32.
    const QPoint at = pillTextPosition(w, h, fontSize, int(text.size()));
    QPainter painter(&image);
    painter.setFont(pillFont(fontSize));
    painter.setPen(raster::imageColor(QStringLiteral("white")));
    // The position is the top of a text line 0.8 S high: the baseline sits at its bottom, so the
    // capitals are centred in the pill whatever the face's ascent.
    painter.drawText(QPointF(at.x(), at.y() + 0.8 * fontSize), text);
    return image;
}

void ScreenImages::createMsgBoxIconImage()
{
    const QSize iconSize(64, 64);
    auto icon = [&](const char *file) {
        const QString path = msgImgPath + QLatin1Char('/') + QString::fromLatin1(file);
        const QPixmap image = QPixmap::fromImage(loadImage(path, iconSize));
        loadTwin(image, path);
        return image;
    };
    iconError = icon("MsgBoxError.gif");
    iconWarning = icon("MsgBoxWarning.gif");
    iconInformation = icon("MsgBoxInfo.gif");
    iconQuestion = icon("MsgBoxQust.gif");
    // The pictures carry their words; the blank after a word is part of the picture's design.
    const auto word = [](const char *text) { return QCoreApplication::translate("kiv::ui::ScreenImages", text); };
    const auto pill = [](const QString &text) {
        const QPixmap image = QPixmap::fromImage(pillButtonImage(text));
        addTwin(image, QPixmap::fromImage(pillButtonImage(text, 2)));
        return image;
    };
    btnYesObjImg = pill(word(QT_TRANSLATE_NOOP("kiv::ui::ScreenImages", "Yes")));
    // The blank is added after translation, so it is not part of the text to translate.
    btnNoObjImg = pill(word(QT_TRANSLATE_NOOP("kiv::ui::ScreenImages", "No")) + QLatin1Char(' '));
    btnOkObjImg = pill(word(QT_TRANSLATE_NOOP("kiv::ui::ScreenImages", "OK")) + QLatin1Char(' '));
    btnCancelObjImg = pill(word(QT_TRANSLATE_NOOP("kiv::ui::ScreenImages", "Cancel")) + QLatin1Char(' '));
}

} // namespace kiv::ui
