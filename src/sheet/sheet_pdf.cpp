// Writing the hand-over sheet as PDF.
#include "sheet/sheet_pdf.hpp"

#include "formats/file_io.hpp"

#include <QBuffer>
#include <QPdfWriter>

namespace kiv::sheet {

QByteArray sheetPdf(const SheetRequest &request)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer has a block of its own because the document is complete only once it is
        // destroyed, and `buffer` is declared outside so that it is still open for those last
        // writes.
        QPdfWriter writer(&buffer);
        // The page layout is set before paintSheet starts its painter, so the first page already
        // has the right size and its origin at the paper's corner.
        writer.setPageLayout(sheetPageLayout(request.paper));
        writer.setCreator(QStringLiteral("KIV-VELA Multiview Layout Editor"));
        writer.setTitle(request.header.fileName);
        const core::SheetGeometry geometry = core::layOutSheet(request.entries, request.paper, request.perPage);
        if (!paintSheet(writer, geometry, request.entries, request.header, sheetLook(request.settings)))
            return {};
    } // the writer finishes the document when it goes
    return bytes;
}

bool writeSheetPdf(const std::filesystem::path &path, const SheetRequest &request, std::string *error)
{
    const QByteArray bytes = sheetPdf(request);
    // Empty bytes are the only sign of failure sheetPdf gives. Stopping here keeps an empty result
    // from replacing an older file.
    if (bytes.isEmpty()) {
        if (error)
            *error = "cannot draw the sheet for " + formats::pathText(path);
        return false;
    }
    return formats::replaceFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                          error);
}

} // namespace kiv::sheet
