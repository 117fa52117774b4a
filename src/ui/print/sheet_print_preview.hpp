// The print preview of the hand-over sheet: Qt's preview dialog (whose printer list also saves
// PDF) with a one-or-four-layouts-a-page choice and a direct "Export PDF…" in its tool bar, and
// no portrait paper, which the sheet does not know.
#pragma once

#include "core/sheet_layout.hpp"
#include "formats/thumbnail_settings.hpp"

#include <QAction>
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPrintPreviewDialog;

namespace kiv::ui {
class ScreenLayout;
}

namespace kiv::print {

struct SheetSource {
    std::vector<core::SheetEntry> entries; // the layouts the card list shows
    QString fileName;                      // for the header; empty while the collection has no file
    formats::ThumbnailSettings settings;
};

class SheetPrintPreview : public QObject {
    Q_OBJECT
public:
    // `screen` is the main window's screen: the dialogs and the error box open over its window.
    SheetPrintPreview(ui::ScreenLayout *screen, SheetSource source, QObject *parent = nullptr);
    ~SheetPrintPreview() override;

    // Shows the preview, sized for its screen, and returns when it is closed.
    int exec();
    // Sizes and places the preview in a screen's free area: most of it, and never narrower than
    // the tool bar with every action showing where the area is that wide.
    void fitToScreen(const QRect &available);

    core::SheetPerPage perPage() const { return m_perPage; }
    void setPerPage(core::SheetPerPage perPage);

    // "Export PDF…": asks for a file and writes the sheet there. A refused path or a full disk
    // shows the error box and leaves an older file as it was. True when the file was written.
    bool exportPdf();

    QPrintPreviewDialog *dialog() const { return m_dialog.get(); }
    QComboBox *perPageBox() const { return m_perPageBox; }
    QAction *exportAction() const { return m_export; }
    QPrinter &printer() { return m_printer; }

private:
    void paint(QPrinter *printer);
    void showError(const QString &message);

    ui::ScreenLayout *m_screen;
    SheetSource m_source;
    QString m_date;
    core::SheetPerPage m_perPage = core::SheetPerPage::One;
    QPrinter m_printer;
    std::unique_ptr<QPrintPreviewDialog> m_dialog;
    QPointer<QComboBox> m_perPageBox;
    QPointer<QAction> m_export;
};

} // namespace kiv::print
