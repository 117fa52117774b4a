// The hand-over sheet's print preview and PDF export.
#include "ui/print/sheet_print_preview.hpp"

#include "platform/file_dialog_service.hpp"
#include "platform/paths.hpp"
#include "sheet/sheet_pdf.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/screen_layout.hpp"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGraphicsView>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace kiv::print {

namespace {

// The sheet is laid out for landscape paper only: Qt's portrait button could only cut it, and
// landscape is already set. Both go, with the separator after them, which leaves the tool bar
// room for the sheet's own choice and export at 1280 pixels.
void dropOrientationButtons(QToolBar *bar)
{
    // The texts as Qt's own translation shows them (Qt's texts, not ours to translate).
    const auto qtText = [](const char *source) { return QCoreApplication::translate("QPrintPreviewDialog", source); };
    const QString portrait = qtText("Portrait");
    const QString landscape = qtText("Landscape");
    const QList<QAction *> actions = bar->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->text() != portrait && actions[i]->text() != landscape)
            continue;
        bar->removeAction(actions[i]);
        if (i + 1 < actions.size() && actions[i + 1]->isSeparator())
            bar->removeAction(actions[i + 1]);
    }
}

} // namespace

SheetPrintPreview::SheetPrintPreview(ui::ScreenLayout *screen, SheetSource source, QObject *parent)
    : QObject(parent), m_screen(screen), m_source(std::move(source)),
      m_date(QDate::currentDate().toString(Qt::ISODate)), m_printer(QPrinter::HighResolution)
{
    const core::SheetPaper paper =
        core::paperForTerritory(QLocale::territoryToCode(QLocale::system().territory()).toStdString());
    m_printer.setPageLayout(sheet::sheetPageLayout(paper));
    // The sheet keeps its own margins: drawing starts at the paper's corner.
    m_printer.setFullPage(true);
    m_printer.setDocName(m_source.fileName.isEmpty() ? tr("Layouts") : m_source.fileName);

    QWidget *parentWindow = m_screen ? m_screen->dialog.data() : nullptr;
    m_dialog = std::make_unique<QPrintPreviewDialog>(&m_printer, parentWindow);
    m_dialog->setWindowTitle(tr("Print Layouts"));
    connect(m_dialog.get(), &QPrintPreviewDialog::paintRequested, this, &SheetPrintPreview::paint);

    if (auto *bar = m_dialog->findChild<QToolBar *>()) {
        dropOrientationButtons(bar);
        // Qt's zoom box and page number field say their value only: they get names.
        if (auto *zoom = bar->findChild<QComboBox *>())
            zoom->setAccessibleName(tr("Zoom"));
        for (QLineEdit *edit : bar->findChildren<QLineEdit *>())
            if (!qobject_cast<QComboBox *>(edit->parentWidget()))
                edit->setAccessibleName(tr("Page number"));
        bar->addSeparator();
        m_perPageBox = new QComboBox(bar);
        m_perPageBox->addItem(tr("1 layout per page"), 1);
        m_perPageBox->addItem(tr("4 layouts per page"), 4);
        m_perPageBox->setToolTip(tr("How many layouts each page shows"));
        m_perPageBox->setAccessibleName(tr("Layouts per page"));
        bar->addWidget(m_perPageBox);
        connect(m_perPageBox, &QComboBox::currentIndexChanged, this, [this](int index) {
            setPerPage(m_perPageBox->itemData(index).toInt() == 4 ? core::SheetPerPage::Four
                                                                   : core::SheetPerPage::One);
        });
        m_export = bar->addAction(tr("Export PDF…"));
        m_export->setToolTip(tr("Save the sheet as a PDF file"));
        connect(m_export, &QAction::triggered, this, [this] { exportPdf(); });
    }
    if (auto *pages = m_dialog->findChild<QGraphicsView *>()) {
        pages->setObjectName(QStringLiteral("SheetPages"));
        pages->setAccessibleName(tr("Sheet pages"));
    }
}

SheetPrintPreview::~SheetPrintPreview() = default;

int SheetPrintPreview::exec()
{
    const QWidget *over = m_dialog->parentWidget();
    if (const QScreen *screen = over ? over->screen() : m_dialog->screen())
        fitToScreen(screen->availableGeometry());
    return m_dialog->exec();
}

void SheetPrintPreview::fitToScreen(const QRect &available)
{
    // Left to itself the dialog opens at two thirds of the screen, where the tool bar puts its
    // last actions behind its extension button.
    const QToolBar *bar = m_dialog->findChild<QToolBar *>();
    const int whole = bar ? bar->sizeHint().width() : 0;
    const QSize size(std::min(available.width(), std::max(available.width() * 4 / 5, whole)),
                     available.height() * 4 / 5);
    m_dialog->resize(size);
    m_dialog->move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

void SheetPrintPreview::setPerPage(core::SheetPerPage perPage)
{
    if (perPage == m_perPage)
        return;
    m_perPage = perPage;
    if (m_perPageBox)
        m_perPageBox->setCurrentIndex(perPage == core::SheetPerPage::Four ? 1 : 0);
    if (auto *preview = m_dialog->findChild<QPrintPreviewWidget *>())
        preview->updatePreview();
}

void SheetPrintPreview::paint(QPrinter *printer)
{
    // A paper chosen in the page setup is followed as far as the sheet knows it (A4 or Letter).
    const core::SheetPaper paper = sheet::sheetPaperOf(printer->pageLayout());
    const core::SheetGeometry geometry = core::layOutSheet(m_source.entries, paper, m_perPage);
    sheet::paintSheet(*printer, geometry, m_source.entries, {m_source.fileName, m_date},
                      sheet::sheetLook(m_source.settings));
}

bool SheetPrintPreview::exportPdf()
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Save;
    request.title = tr("Export PDF");
    request.initialDir = platform::documentsFolder();
    request.defaultSuffix = QStringLiteral("pdf");
    request.filter = tr("PDF files (*.pdf)");
    const QString path = platform::fileDialogs().ask(m_dialog.get(), request);
    if (path.isEmpty())
        return false;

    sheet::SheetRequest sheetRequest;
    sheetRequest.entries = m_source.entries;
    sheetRequest.paper = sheet::sheetPaperOf(m_printer.pageLayout());
    sheetRequest.perPage = m_perPage;
    sheetRequest.header = {m_source.fileName, m_date};
    sheetRequest.settings = m_source.settings;
    std::string error;
    if (!sheet::writeSheetPdf(path.toStdString(), sheetRequest, &error)) {
        showError(tr("The PDF could not be written.") + QLatin1Char('\n') + QString::fromStdString(error));
        return false;
    }
    return true;
}

void SheetPrintPreview::showError(const QString &message)
{
    ui::MessageBoxDialog box(m_screen ? m_screen->dialog.data() : nullptr, ui::MessageBoxDialog::Icon::Error,
                             tr("Error"), message, ui::MessageBoxDialog::Buttons::Ok,
                             core::normalizeSizeMode(m_screen ? m_screen->screenSizeMode
                                                              : std::string(core::STANDARD_SIZE)));
    box.exec();
}

} // namespace kiv::print
