// Paints the hand-over sheet's pages with QPainter onto a paged device: a PDF writer for files, a
// printer for printing and the print preview.
#pragma once

#include "core/sheet_layout.hpp"
#include "sheet/sheet_look.hpp"

#include <QPageLayout>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace kiv::sheet {

struct SheetHeader {
    QString fileName; // the collection's file name; empty for a collection never saved or loaded
    QString date;
};

// Landscape `paper` without margins: the sheet keeps its own margins, so the drawing starts at
// the paper's corner on every device.
QPageLayout sheetPageLayout(core::SheetPaper paper);

// The sheet's paper for a device's page size: Letter stays Letter, anything else is drawn as A4.
core::SheetPaper sheetPaperOf(const QPageLayout &layout);

// Paints every page of `sheet`, starting a new device page between them. The device's origin must
// be the paper's top-left corner (sheetPageLayout, or QPrinter::setFullPage). False when the
// painter cannot start on the device.
bool paintSheet(QPagedPaintDevice &device, const core::SheetGeometry &sheet,
                const std::vector<core::SheetEntry> &entries, const SheetHeader &header, const SheetLook &look);

} // namespace kiv::sheet
