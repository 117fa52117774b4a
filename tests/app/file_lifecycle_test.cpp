// A file is a document: opening asks where work is unsaved and starts a new history, undo never
// crosses from one file to another, and Save writes the document's own files. Each sequence is
// driven as a user drives it, and after every step the test reads back every file on disk and the
// window title.
#include "formats/layout_package.hpp"
#include "ui/views/collection_actions.hpp"
#include "support/main_window_session.hpp"
#include "support/zip_entries.hpp"

#include <QDir>
#include <QDropEvent>
#include <QAction>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <map>
#include <string>

using kiv::app::MainWindow;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;

namespace {

// Numbers the layouts from 1 in the order given and names each after its number, all on the same
// canvas. Equal arguments give equal collections, so a test can build what it expects
// independently of the window and compare it byte for byte.
CustomLayoutList layoutsOf(std::initializer_list<std::vector<kiv::core::WindowRatio>> windowLists)
{
    CustomLayoutList list;
    long long n = 0;
    for (const auto &windows : windowLists) {
        ++n;
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{kiv::core::CanvasSize{1920, 1080, kiv::core::SeqForm::List}, windows};
        list.set(n, std::make_shared<const CustomLayout>(record));
    }
    return list;
}

// The collections the sequences open, edit and import.
const CustomLayoutList &collectionA()
{
    // Built on first use and then kept, so its address stays the same for the whole run. The
    // tables of steps and of expected files hold pointers to these collections, not copies.
    static const CustomLayoutList a = layoutsOf({{cells(0, 0, 20, 20)}});
    return a;
}
const CustomLayoutList &collectionB()
{
    // Differs from A both in the number of layouts and in their windows, so a file that got the
    // wrong collection cannot pass for the right one.
    static const CustomLayoutList b = layoutsOf({{cells(0, 0, 40, 40)}, {cells(0, 0, 20, 40), cells(20, 0, 40, 40)}});
    return b;
}
// A with its card copied (the edit the sequences make).
const CustomLayoutList &collectionA2()
{
    // The copy has the windows of card 1 but takes the next number, 2, and the name that goes with
    // it.
    static const CustomLayoutList a2 = layoutsOf({{cells(0, 0, 20, 20)}, {cells(0, 0, 20, 20)}});
    return a2;
}
const CustomLayoutList &packageP()
{
    static const CustomLayoutList p = layoutsOf({{cells(10, 10, 30, 30)}});
    return p;
}

// The fixture keeps two folders: `temp`, where the window under test reads and writes, and
// `reference`, where the packages to compare with are made. The action helpers queue the file
// dialog answers they need and then act on the window; expectFiles and expectTitle read back the
// outcome. `startFiles` is the state from which each sequence builds its own expectation.
class FileLifecycle : public MainWindowSession {
public:
    // What a file on disk must hold: the edit-data bytes or the package bytes of these layouts.
    using Expected = std::map<std::string, const CustomLayoutList *>;

    void SetUp() override
    {
        // The sequence test calls SetUp again on the same fixture object, so files of an earlier
        // sequence could still be there. They are removed after the base class has set up and
        // before the three start files are written.
        MainWindowSession::SetUp();
        // Each sequence starts from the same three files and nothing else.
        for (const QString &name : QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            QFile::remove(path(name.toUtf8().constData()));
        writeEditData("a.mvdata", collectionA());
        writeEditData("b.mvdata", collectionB());
        QString error;
        ASSERT_TRUE(kiv::formats::exportLayoutPackage(packageP(), {}, path("p.mvpak"), &error)) << error.toStdString();
        startFiles = {{"a.mvdata", &collectionA()}, {"b.mvdata", &collectionB()}, {"p.mvpak", &packageP()}};
    }

    void writeEditData(const char *name, const CustomLayoutList &list)
    {
        QString error;
        // A failed ASSERT leaves only this helper; the caller goes on, with the test marked as
        // failed.
        ASSERT_TRUE(kiv::formats::saveEditDataFile(path(name), list, &error)) << error.toStdString();
    }

    // A package's entries as names and bytes: its times are the moment it was written. A package
    // names its entries after its own file name, so the reference is made under the same one.
    std::vector<std::pair<std::string, QByteArray>> packageEntries(const QString &file)
    {
        std::vector<std::pair<std::string, QByteArray>> out;
        // Names and bytes go into a list and not a map, so the order of the entries and a repeated
        // name count in the comparison too.
        for (const ZipEntryInfo &entry : readZip(file))
            out.emplace_back(entry.name, entry.data);
        return out;
    }
    std::vector<std::pair<std::string, QByteArray>> referencePackage(const std::string &name, const CustomLayoutList &list)
    {
        // The reference lies in a folder of its own: in `temp` it would overwrite the package
        // under test, which has the same name, and be counted among its files.
        const QString file = reference.path() + QLatin1Char('/') + QString::fromStdString(name);
        QString error;
        EXPECT_TRUE(kiv::formats::exportLayoutPackage(list, {}, file, &error)) << error.toStdString();
        return packageEntries(file);
    }

    // Every file in the folder is one of `expected`, holding what it says, and none is missing.
    void expectFiles(const Expected &expected)
    {
        const QStringList present = QDir(temp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        std::vector<std::string> names;
        for (const QString &name : present)
            names.push_back(name.toStdString());
        std::vector<std::string> wanted;
        for (const auto &[name, list] : expected)
            wanted.push_back(name);
        // A std::map runs through its keys in the byte order of std::string, while QDir sorts by
        // rules of its own. Sorting here makes the two lists comparable.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, wanted);
        for (const auto &[name, list] : expected) {
            if (QString::fromStdString(name).endsWith(QStringLiteral(".mvpak"))) {
                EXPECT_EQ(packageEntries(path(name.c_str())), referencePackage(name, *list))
                    << name << " holds other layouts";
                continue;
            }
            // Edit data holds no time of writing, so it can be compared byte for byte. A missing
            // file has already failed the comparison of names and is passed over here.
            QFile file(path(name.c_str()));
            if (file.open(QIODevice::ReadOnly)) {
                EXPECT_EQ(file.readAll(), bytesOf(*list)) << name << " holds other layouts";
            }
        }
    }

    // "b.mvdata*": the title names b.mvdata and marks unsaved work; "" is an untitled collection.
    void expectTitle(const std::string &expected)
    {
        // "a.mvdata*" splits into the name "a.mvdata" and unsaved work; "*" alone is an untitled
        // collection with unsaved work.
        const bool modified = !expected.empty() && expected.back() == '*';
        const std::string name = modified ? expected.substr(0, expected.size() - 1) : expected;
        // Qt keeps the placeholder "[*]" in the title text whether or not the star is shown. The
        // text therefore gives only the name, and the star is checked through isWindowModified.
        const QString title = tool->windowTitle();
        if (name.empty())
            EXPECT_TRUE(title.startsWith(MainWindow::programTitle())) << title.toStdString();
        else
            EXPECT_TRUE(title.startsWith(QString::fromStdString(name) + QStringLiteral("[*] "))) << title.toStdString();
        EXPECT_EQ(tool->isWindowModified(), modified) << title.toStdString();
    }

    // --- what a user does ---
    void loadButton(const char *name)
    {
        // Queued before the click, because the dialog opens during it. If unsaved work is to be
        // saved first, the answers for that save must already be in the queue ahead of this one.
        dialogs->answers.push_back(path(name));
        listButton("ButtonDataLoad");
    }
    void copyFirstCard()
    {
        // Copy works on the selection, so the card is clicked first.
        clickCard(1);
        listButton("ButtonLayoutCopy");
    }
    void save(const char *packageName = nullptr)
    {
        // Without a name no answer is queued; that is for a document that already knows both its
        // files, where Save must not ask.
        if (packageName)
            dialogs->answers.push_back(path(packageName));
        key(QKeySequence::Save);
    }
    // Keys go to the window as it is after a message box closed: active again.
    void key(const QKeySequence &key)
    {
        QApplication::setActiveWindow(tool->window());
        keys(key);
    }
    void undo() { key(QKeySequence::Undo); }
    // A drop arrives as two events, the enter event first, since a widget has to accept the drag
    // before it is offered the drop. Both point to `data`, which must live until they are sent.
    // The short wait lets work that the drop queued run before the step is checked.
    void drop(const char *name)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(name))});
        QWidget *window = tool->window();
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        QTest::qWait(20);
    }

    Expected startFiles;
    QTemporaryDir reference;
};

// The table fills the fields by position, so their order must not change. The two counts may be
// left out and are then zero, which means the step must show nothing.
struct Step {
    const char *what;
    std::function<void(FileLifecycle &)> act;
    // Entries add to those of earlier steps and replace them under the same name. An empty map
    // states that this step changes no file.
    std::map<std::string, const CustomLayoutList *> added; // files written or changed by now
    std::string title;
    std::size_t fileDialogs = 0; // file dialogs shown by this step
    std::size_t questions = 0;   // message boxes shown by this step
};

struct Sequence {
    const char *name;
    std::vector<Step> steps;
};

// Returns its argument unchanged; it only gives the nested braces in the table a definite map
// type.
std::map<std::string, const CustomLayoutList *> with(std::map<std::string, const CustomLayoutList *> files)
{
    return files;
}

} // namespace

TEST_F(FileLifecycle, NoSequenceWritesOneFilesLayoutsIntoAnother)
{
    const CustomLayoutList *A = &collectionA(), *B = &collectionB(), *A2 = &collectionA2();
    const std::vector<Sequence> sequences{
        {"load a, load b, undo, save",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"load b", [](FileLifecycle &t) { t.loadButton("b.mvdata"); }, {}, "b.mvdata", 1, 0},
          {"undo does not go back to a", [](FileLifecycle &t) { t.undo(); }, {}, "b.mvdata", 0, 0},
          {"save writes b's layouts into b", [](FileLifecycle &t) { t.save("b.mvpak"); },
           with({{"b.mvpak", B}}), "b.mvdata", 1, 0}}},
        {"edit, then load: Cancel",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"load, Cancel: no file dialog", [](FileLifecycle &t) {
               // The test clicks the bare button here and queues no path: after Cancel no file
               // dialog may open, and an answer left over would not belong to any step.
               t.answers = {BoxAnswer::Cancel};
               t.listButton("ButtonDataLoad");
           }, {}, "a.mvdata*", 0, 1},
          {"the edit is still there to undo", [](FileLifecycle &t) { t.undo(); }, {}, "a.mvdata", 0, 0}}},
        {"edit, then load: Don't Save",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"load b, No", [](FileLifecycle &t) {
               // No drops the copied card for good. Only b's dialog is shown, a.mvdata keeps its
               // old content, and the history of a is gone too.
               t.answers = {BoxAnswer::No};
               t.loadButton("b.mvdata");
           }, {}, "b.mvdata", 1, 1},
          {"undo does not bring a back", [](FileLifecycle &t) { t.undo(); }, {}, "b.mvdata", 0, 0}}},
        {"edit, then load: Save",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"load b, Yes: a is saved first", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::Yes};
               // The order of the queue matters: the package path for saving a comes first, then
               // loadButton adds b.mvdata. The document knows a.mvdata already, so the save asks
               // for the package alone, which makes two dialogs in all.
               t.dialogs->answers.push_back(t.path("a.mvpak"));
               t.loadButton("b.mvdata");
           }, with({{"a.mvdata", A2}, {"a.mvpak", A2}}), "b.mvdata", 2, 1}}},
        {"edit, then load: Save, but the save is cancelled",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"load b, Yes, package dialog cancelled: nothing opens", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::Yes};
               // The null string cancels the package dialog. The save is then incomplete, so the
               // load stops before its own dialog: one dialog, the edit still in place and no file
               // touched.
               t.dialogs->answers.push_back(QString());
               t.listButton("ButtonDataLoad");
           }, {}, "a.mvdata*", 1, 1}}},
        {"drop a file with unsaved work",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"drop b, Cancel", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::Cancel};
               // A dropped file brings its path along, so the question is the only box, and Cancel
               // leaves a and its edit as they were.
               t.drop("b.mvdata");
           }, {}, "a.mvdata*", 0, 1},
          {"drop b, No", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::No};
               t.drop("b.mvdata");
           }, {}, "b.mvdata", 0, 1},
          {"save", [](FileLifecycle &t) { t.save("b.mvpak"); }, with({{"b.mvpak", B}}), "b.mvdata", 1, 0}}},
        {"a recent file with unsaved work",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"recent b, Cancel", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::Cancel};
               t.tool->openRecentFile(t.path("b.mvdata"));
           }, {}, "a.mvdata*", 0, 1},
          {"recent b, Yes", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::Yes};
               // The path of b is known from the call, so the one dialog of this step is for a's
               // package.
               t.dialogs->answers.push_back(t.path("a.mvpak"));
               t.tool->openRecentFile(t.path("b.mvdata"));
           }, with({{"a.mvdata", A2}, {"a.mvpak", A2}}), "b.mvdata", 1, 1}}},
        {"a file on the command line with unsaved work",
         {{"unsaved layouts without a file", [](FileLifecycle &t) {
               // With saved set to false and no path, the collection is untitled and counts as
               // unsaved from the start, so the title is "*".
               t.tool->collectionDocument().open(collectionA(), {}, /*saved=*/false);
           }, {}, "*", 0, 0},
          {"b on the command line, Cancel", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::Cancel};
               t.tool->openFileAtStart(t.path("b.mvdata"));
           }, {}, "*", 0, 1},
          {"b on the command line, No", [](FileLifecycle &t) {
               t.answers = {BoxAnswer::No};
               t.tool->openFileAtStart(t.path("b.mvdata"));
           }, {}, "b.mvdata", 0, 1}}},
        {"import, undo, save",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"import p", [](FileLifecycle &t) {
               // An import adds to the open document and does not replace it: the title stays
               // a.mvdata, now with a star, and undo brings back the saved state.
               t.dialogs->answers.push_back(t.path("p.mvpak"));
               t.listButton("ButtonDataImport");
           }, {}, "a.mvdata*", 1, 0},
          {"undo the import", [](FileLifecycle &t) { t.undo(); }, {}, "a.mvdata", 0, 0},
          {"save writes a as it is", [](FileLifecycle &t) { t.save("a.mvpak"); },
           with({{"a.mvpak", A}}), "a.mvdata", 1, 0}}},
        {"save as, undo, save",
         {{"load a", [](FileLifecycle &t) { t.loadButton("a.mvdata"); }, {}, "a.mvdata", 1, 0},
          {"copy a card", [](FileLifecycle &t) { t.copyFirstCard(); }, {}, "a.mvdata*", 0, 0},
          {"save as c", [](FileLifecycle &t) {
               // Save As asks for both files and makes c the document's own. The saved state now
               // includes the copied card, so undoing the copy marks c as changed. The last Save
               // writes A into both c files without asking, and a.mvdata is never written.
               t.dialogs->answers.push_back(t.path("c.mvdata"));
               t.dialogs->answers.push_back(t.path("c.mvpak"));
               // The Save As action's own key (Ctrl+Shift+S where the platform names none).
               t.key(t.tool->collectionAction(kiv::views::CollectionCommand::SaveAs)->shortcut());
           }, with({{"c.mvdata", A2}, {"c.mvpak", A2}}), "c.mvdata", 2, 0},
          {"undo the copy", [](FileLifecycle &t) { t.undo(); }, {}, "c.mvdata*", 0, 0},
          {"save writes c, never a", [](FileLifecycle &t) { t.save(); },
           with({{"c.mvdata", A}, {"c.mvpak", A}}), "c.mvdata", 0, 0}}},
    };

    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // The test framework has already run SetUp and will run TearDown at the end, so taking
        // down before setting up keeps the calls in pairs and gives each sequence a fresh window.
        TearDown();
        SetUp();
        Expected files = startFiles;
        for (const Step &step : sequence.steps) {
            SCOPED_TRACE(step.what);
            // Both records grow over the whole sequence, so a step is measured by the difference
            // from its start.
            const std::size_t dialogsBefore = dialogs->asked.size();
            const std::size_t messagesBefore = messages.size();
            step.act(*this);
            // Assignment replaces an entry that is already there, as when a save turns the
            // expected content of a.mvdata from A into A2.
            for (const auto &[name, list] : step.added)
                files[name] = list;
            EXPECT_EQ(dialogs->asked.size() - dialogsBefore, step.fileDialogs);
            EXPECT_EQ(messages.size() - messagesBefore, step.questions);
            expectFiles(files);
            expectTitle(step.title);
            EXPECT_TRUE(answers.empty()) << "every scripted answer was asked for";
            // Leftover answers are dropped after the check, so that a failure in one step does not
            // go on to answer the boxes of the next.
            answers.clear();
            dialogs->answers.clear();
        }
    }
}

TEST_F(FileLifecycle, ARestoredCollectionSavesIntoTheFilesItHad)
{
    const QString folder = temp.path() + QStringLiteral("/recovery");
    const struct {
        const char *what;
        bool opened;            // the crashed editor had opened a.mvdata
        std::size_t fileDialogs; // asked by Ctrl+S after the restore
        const char *title;
    } cases[] = {
        {"opened from a file: Ctrl+S writes it (and asks only for its package)", true, 1, "a.mvdata*"},
        {"never saved: Ctrl+S asks for both files", false, 2, "*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has saved A2 into a.mvdata, written a package and used the recovery
        // folder. All three are put back, so that both cases start alike.
        QDir(folder).removeRecursively();
        writeEditData("a.mvdata", collectionA());
        QFile::remove(path("a.mvpak"));
        {
            // The editor that crashes: work in it, the recovery copy written, then gone without a quit.
            MainWindow crashed;
            // Recovery has to be switched on before start, here as well as in the window that
            // restores later.
            crashed.enableRecovery(folder);
            crashed.start(QStringLiteral("/nonexistent/setup.ini"));
            QTest::qWait(50);
            if (c.opened)
                crashed.openEditData(path("a.mvdata"));
            else
                crashed.collectionDocument().open(collectionA(), {}, /*saved=*/false);
            crashed.collectionDocument().select({1});
            crashed.collectionDocument().copySelected();
            // Written by a direct call, so the test need not wait for a timer. The window is then
            // destroyed without close, which leaves the copy in the folder for the next window to
            // find.
            crashed.writeRecoveryCopy();
        }
        tool.reset();
        // Queued before the new window starts, because the question about restoring comes up
        // during the start or the wait after it.
        answers = {BoxAnswer::Yes}; // Yes, restore
        tool = std::make_unique<MainWindow>();
        tool->enableRecovery(folder);
        tool->setSettingsPath(QStringLiteral("/nonexistent/setup.ini"));
        tool->start(QStringLiteral("/nonexistent/setup.ini"));
        QTest::qWait(100);
        // An ASSERT, since the title and the save below mean nothing unless the edited collection
        // came back.
        ASSERT_EQ(tool->collection().layouts(), collectionA2());
        // The title has a star in both cases: the restored work is newer than anything on disk.
        // The first case also got back its path, the second has none.
        expectTitle(c.title);
        EXPECT_FALSE(tool->collectionUndoStack()->canUndo()) << "a restore is no step to undo";

        const std::size_t asked = dialogs->asked.size();
        dialogs->answers = {path("a.mvdata"), path("a.mvpak")};
        // A document that knows a.mvdata is asked for the package only. With the longer list the
        // package dialog would be given the edit-data path.
        if (c.opened)
            dialogs->answers = {path("a.mvpak")};
        key(QKeySequence::Save);
        EXPECT_EQ(dialogs->asked.size() - asked, c.fileDialogs);
        QFile saved(path("a.mvdata"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), bytesOf(collectionA2()));
        // Both cases end with the same title, since the collection without a file was given
        // a.mvdata in the first dialog.
        expectTitle("a.mvdata");
        tool->close(); // a clean quit
        tool.reset();
        // The next case and TearDown expect a window in `tool`, so a new one takes the place of
        // the one that was closed.
        tool = std::make_unique<MainWindow>();
    }
}
