// The Japanese translation file as a Japanese reader meets it: every text in Japanese (but for a
// short list that stays Latin on purpose), one spelling of ウィンドウ, half-width punctuation where
// the English has it, and the English placeholders and mnemonic kept.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Holds a Qt translation file to a set of style rules and lists every breach as one line of text.
// readEntries flattens the XML into entries, faults judges one entry, and fileFaults runs it over
// the finished ones and then checks the STAYS_LATIN list against the file. The test first proves
// these checks on small files made by tsFile, then applies them to the shipped translation. tsFile
// has to contain every STAYS_LATIN entry, so a change to that list needs the same change there.
struct Entry {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// Entries that stay Latin in Japanese, and why. An entry listed here that the file no longer has
// is a fault too, so the list cannot outlive its reasons.
struct Latin {
    // Context and source together form the key, and both must match exactly, down to the leading
    // space in " px".
    const char *context;
    const char *source;
    // For the reader of the list only; no check uses it.
    const char *why;
};
// The same source in two contexts needs two rows, as "OK" does. A row lifts only the demand for
// Japanese characters; the other rules still apply to the entry.
const Latin STAYS_LATIN[] = {
    {"kiv::app::MainWindow", "KIV-VELA Multiview Layout Editor %1", "the product's name"},
    {"kiv::ui::ScreenImages", "OK", "Japanese desktops label this button OK"},
    {"kiv::ui::MessageBoxDialog", "OK", "Japanese desktops label this button OK"},
    {"SheetText", "No.", "the usual heading of a numbered column on a Japanese sheet, and fits its narrow column"},
    {"kiv::views::WindowNumberDialog", "X", "a coordinate's name"},
    {"kiv::views::WindowNumberDialog", "Y", "a coordinate's name"},
    {"kiv::views::WindowNumberDialog", "px", "the unit, written as in English"},
    {"kiv::views::GridDialog", " px", "the unit, written as in English"},
    {"kiv::views::LayoutCanvasPainter", "%1 px", "the unit, written as in English"},
    {"kiv::views::ImportSizeDialog", "%1 x %2", "a size: numbers only"},
    {"kiv::views::CustomLayoutEditor", "%1 — %2", "two names joined: nothing to translate"},
};

// Judges one UTF-16 unit. Full-width punctuation counts as Japanese here; whether it is in place
// is for faults to decide.
bool isJapanese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF)     // CJK punctuation, hiragana, katakana
           || (u >= 0x3400 && u <= 0x9FFF)  // kanji
           || (u >= 0xFF00 && u <= 0xFFEF); // full-width forms
}

bool staysLatin(const Entry &e)
{
    return std::any_of(std::begin(STAYS_LATIN), std::end(STAYS_LATIN), [&](const Latin &l) {
        // The source is decoded as UTF-8 because one row contains a dash outside Latin-1.
        return e.context == QLatin1String(l.context) && e.source == QString::fromUtf8(l.source);
    });
}

// The placeholders of a text as a sorted list. "%2 of %L1" gives 1 and 2: the L, which only asks
// for localised digits, is left out of the capture, so %L1 and %1 count as the same.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    // Sorting allows another word order in the translation. Repeats are kept, so using %1 twice
    // where the English has it once is still a difference.
    found.sort();
    return found;
}

// The letter after a single '&' ("&&" is an ampersand), or nothing.
QStringList mnemonics(const QString &text)
{
    QStringList found;
    // Stops one short of the end because each step looks at the next character; a lone '&' at the
    // very end is ignored.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&'))
            ++i;
        else if (!text[i + 1].isSpace())
            found << text[i + 1].toLower();
    }
    return found;
}

// What is wrong with one finished entry; empty when nothing is.
QStringList faults(const Entry &e)
{
    QStringList found;
    // One Japanese character is enough, so names and units may stay Latin inside a sentence.
    if (!std::any_of(e.translation.begin(), e.translation.end(), isJapanese) && !staysLatin(e))
        found << QStringLiteral("no Japanese in the translation");
    // The two spellings differ only in the size of the second character, which is easy to miss by
    // eye.
    if (e.translation.contains(QString::fromUtf8("ウインドウ")))
        found << QString::fromUtf8("ウインドウ instead of ウィンドウ");
    const struct {
        char16_t ascii;
        char16_t fullWidth;
    } halfWidth[] = {{u':', u'：'}, {u'(', u'（'}, {u')', u'）'}, {u',', u'，'}};
    for (const auto &p : halfWidth)
        if (e.source.contains(QChar(p.ascii)) && e.translation.contains(QChar(p.fullWidth)))
            found << QStringLiteral("full-width %1 where the English has %2").arg(QString(QChar(p.fullWidth)), QString(QChar(p.ascii)));
    if (placeholders(e.source) != placeholders(e.translation))
        found << QStringLiteral("placeholders %1 instead of %2")
                     .arg(placeholders(e.translation).join(QLatin1Char(' ')), placeholders(e.source).join(QLatin1Char(' ')));
    // Compares how many there are, not which letters, so "&Rows:" may become "行数(&R):". More than
    // one in a translation is a fault even if the English has as many.
    if (mnemonics(e.source).size() != mnemonics(e.translation).size() || mnemonics(e.translation).size() > 1)
        found << QStringLiteral("%1 mnemonics where the English has %2")
                     .arg(mnemonics(e.translation).size())
                     .arg(mnemonics(e.source).size());
    return found;
}

// Relies on the order inside a .ts file: a context's name comes before its messages, and a
// message's source before its translation. A message without a translation element gives no entry.
std::vector<Entry> readEntries(const QByteArray &ts)
{
    std::vector<Entry> entries;
    QXmlStreamReader xml(ts);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts afresh, so that nothing of the previous message can leak into this one.
            entry = Entry{context, {}, {}, true};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Any type counts as not finished, not just "unfinished"; a finished translation has
            // no such attribute.
            entry.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A plural entry's forms are read as one text: each must be Japanese all the same.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.push_back(entry);
        }
    }
    // Broken XML ends the loop early. The test then fails here, and the entries read so far are
    // still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

// Every fault of a file, one line each, and the listed Latin entries the file does not have.
QStringList fileFaults(const QByteArray &ts)
{
    const std::vector<Entry> entries = readEntries(ts);
    QStringList lines;
    for (const Entry &e : entries) {
        if (!e.finished)
            continue; // unfinished entries are translations_up_to_date's to report
        // An entry that breaks several rules gives a line for each.
        for (const QString &fault : faults(e))
            lines << QStringLiteral("%1 | %2 | %3: %4").arg(e.context, e.source, e.translation, fault);
    }
    for (const Latin &l : STAYS_LATIN) {
        // Looks at all entries, unfinished ones included: the row is stale only once the text
        // itself is gone from the file.
        const bool present = std::any_of(entries.begin(), entries.end(), [&](const Entry &e) {
            return e.context == QLatin1String(l.context) && e.source == QString::fromUtf8(l.source);
        });
        if (!present)
            lines << QStringLiteral("%1 | %2: listed as Latin but not in the file").arg(QLatin1String(l.context),
                                                                                       QString::fromUtf8(l.source));
    }
    return lines;
}

// A complete .ts file with `messages` in a context of their own. The fixed part holds each
// STAYS_LATIN entry, so a fault found in the result can only come from `messages`.
QByteArray tsFile(const QByteArray &messages)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"ja_JP\">\n"
           "<context>\n<name>kiv::views::WindowNumberDialog</name>\n"
           "<message><source>X</source><translation>X</translation></message>\n"
           "<message><source>Y</source><translation>Y</translation></message>\n"
           "<message><source>px</source><translation>px</translation></message>\n</context>\n"
           "<context>\n<name>kiv::app::MainWindow</name>\n"
           "<message><source>KIV-VELA Multiview Layout Editor %1</source><translation>KIV-VELA Multiview Layout Editor %1</translation></message>\n</context>\n"
           "<context>\n<name>kiv::ui::ScreenImages</name>\n"
           "<message><source>OK</source><translation>OK</translation></message>\n</context>\n"
           "<context>\n<name>kiv::ui::MessageBoxDialog</name>\n"
           "<message><source>OK</source><translation>OK</translation></message>\n</context>\n"
           "<context>\n<name>SheetText</name>\n"
           "<message><source>No.</source><translation>No.</translation></message>\n</context>\n"
           "<context>\n<name>kiv::views::GridDialog</name>\n"
           "<message><source> px</source><translation> px</translation></message>\n</context>\n"
           "<context>\n<name>kiv::views::LayoutCanvasPainter</name>\n"
           "<message><source>%1 px</source><translation>%1 px</translation></message>\n</context>\n"
           "<context>\n<name>kiv::views::ImportSizeDialog</name>\n"
           "<message><source>%1 x %2</source><translation>%1 x %2</translation></message>\n</context>\n"
           "<context>\n<name>kiv::views::CustomLayoutEditor</name>\n"
           "<message><source>%1 — %2</source><translation>%1 — %2</translation></message>\n</context>\n"
           "<context>\n<name>Fixture</name>\n" +
           messages + "</context>\n</TS>\n";
}

// The order matters: an empty fault list for the shipped file means something only after the
// checks have been seen to find each kind of fault.
TEST(JapaneseTranslation, EveryTextIsJapaneseInOneStyle)
{
    // The checks themselves, on entries that each break one rule.
    const struct {
        // Written as XML, so a mnemonic's '&' appears as &amp; and is decoded by the reader before
        // the checks see it.
        const char *messages;
        const char *fault; // the one fault expected; empty when the entry is right
    } cases[] = {
        {"<message><source>Align left</source><translation>左揃え</translation></message>", ""},
        {"<message><source>Align left</source><translation>Align left</translation></message>",
         "no Japanese in the translation"},
        {"<message><source>Align left</source><translation type=\"unfinished\">Align left</translation></message>", ""},
        {"<message><source>Delete window</source><translation>ウインドウの削除</translation></message>",
         "ウインドウ instead of ウィンドウ"},
        {"<message><source>Canvas aspect ratio: %1</source><translation>アスペクト比：%1</translation></message>",
         "full-width ： where the English has :"},
        {"<message><source>Window %1 (%2)</source><translation>ウィンドウ %1（%2)</translation></message>",
         "full-width （ where the English has ("},
        {"<message><source>Drop it, please</source><translation>ドロップしてください（1 つ）</translation></message>", ""},
        {"<message><source>Page %1 / %2</source><translation>%1 ページ</translation></message>",
         "placeholders 1 instead of 1 2"},
        {"<message><source>Window %1 of %2</source><translation>%2 の ウィンドウ %1</translation></message>", ""},
        {"<message><source>&amp;Rows:</source><translation>行数:</translation></message>",
         "0 mnemonics where the English has 1"},
        {"<message><source>&amp;Rows:</source><translation>行数(&amp;R):</translation></message>", ""},
        {"<message><source>Save &amp;&amp; quit</source><translation>保存(&amp;S)して終了</translation></message>",
         "1 mnemonics where the English has 0"},
        {"<message numerus=\"yes\"><source>%n windows</source><translation><numerusform>%n windows</numerusform></translation></message>",
         "no Japanese in the translation"},
    };
    for (const auto &c : cases) {
        const QStringList found = fileFaults(tsFile(c.messages));
        // These cases guard against false alarms, such as an unfinished entry, swapped
        // placeholders or a bracket the English does not have.
        if (*c.fault == '\0') {
            EXPECT_TRUE(found.isEmpty()) << c.messages << "\n" << found.join(QLatin1Char('\n')).toStdString();
        } else {
            // Exactly one line is demanded, so a case cannot pass by also setting off a rule it is
            // not about. The assertion also protects found[0] below.
            ASSERT_EQ(found.size(), 1) << c.messages << "\n" << found.join(QLatin1Char('\n')).toStdString();
            // Only the end is compared, as the line begins with the context, the source and the
            // translation.
            EXPECT_TRUE(found[0].endsWith(QString::fromUtf8(c.fault))) << found[0].toStdString();
        }
    }
    // A listed Latin entry the file lacks.
    const QStringList stale = fileFaults(
        tsFile("").replace("ScreenImages</name>\n<message><source>OK</source><translation>OK</translation>",
                           "ScreenImages</name>\n<message><source>Close</source><translation>閉じる</translation>"));
    // One line, not two: the "OK" of MessageBoxDialog is still there, and the entry put in the
    // other one's place is proper Japanese. Had the replacement found nothing to replace, the list
    // would be empty and this would fail.
    ASSERT_EQ(stale.size(), 1) << stale.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(stale[0].endsWith(QLatin1String("listed as Latin but not in the file"))) << stale[0].toStdString();

    // The translation the editor ships.
    QFile ts(QStringLiteral(KIV_SOURCE_DIR "/translations/kiv_mv_layout_editor_ja.ts"));
    // The path comes from the source folder set at build time, so the test needs the source tree
    // when it runs.
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly)) << ts.fileName().toStdString();
    const QByteArray text = ts.readAll();
    // A file with few or no entries would give hardly any faults; this keeps a truncated or
    // emptied translation from passing.
    EXPECT_GT(readEntries(text).size(), 200u);
    const QStringList found = fileFaults(text);
    // Prints all the faults at once, so that the file can be put right in one go.
    EXPECT_TRUE(found.isEmpty()) << found.size() << " entries to fix in " << ts.fileName().toStdString() << ":\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
