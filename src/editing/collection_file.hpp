// Where a collection is saved: its edit-data file and the layout package written with it.
#pragma once

#include <QString>

namespace kiv::editing {

struct CollectionFile {
    QString editDataPath; // empty: never saved or opened
    QString packagePath;  // empty: asked for at the next save

    bool isEmpty() const { return editDataPath.isEmpty() && packagePath.isEmpty(); }
    friend bool operator==(const CollectionFile &, const CollectionFile &) = default;
};

} // namespace kiv::editing
