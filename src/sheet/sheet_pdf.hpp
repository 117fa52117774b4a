// The hand-over sheet as a PDF document, in memory or written atomically to a file.
#pragma once

#include "core/sheet_layout.hpp"
#include "formats/thumbnail_settings.hpp"
#include "sheet/sheet_painter.hpp"

#include <QByteArray>

#include <filesystem>
#include <string>
#include <vector>

namespace kiv::sheet {

struct SheetRequest {
    std::vector<core::SheetEntry> entries;
    core::SheetPaper paper = core::SheetPaper::A4;
    core::SheetPerPage perPage = core::SheetPerPage::One;
    SheetHeader header;
    formats::ThumbnailSettings settings;
};

// The PDF bytes of the sheet; empty when painting failed.
QByteArray sheetPdf(const SheetRequest &request);

// Writes the sheet to `path` through a temporary beside it: a refused path or a full disk leaves
// any older file as it was. False with a reason naming the path.
bool writeSheetPdf(const std::filesystem::path &path, const SheetRequest &request, std::string *error);

} // namespace kiv::sheet
