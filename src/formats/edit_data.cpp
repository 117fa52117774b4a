// Edit-data file: conversion between the pickle value and the collection.
#include "formats/edit_data.hpp"

namespace kiv::formats {

std::optional<core::CustomLayoutList> readEditData(std::span<const std::uint8_t>, std::string *error)
{
    if (error)
        *error = "edit-data reading is not available yet";
    return std::nullopt;
}

std::vector<std::uint8_t> writeEditData(const core::CustomLayoutList &)
{
    return {};
}

} // namespace kiv::formats
