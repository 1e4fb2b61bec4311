#pragma once

#include "source/pff/direct/node_database.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace varnemo::mapi::pff::direct {

// What a damaged node index leaves out of the folder tree: the items and folders listed under a
// folder whose own entry went with an index page that fails its check, and that no hierarchy table
// names either. No folder of the tree leads to them, and nothing left tells the lost folder's name
// or where it stood.
struct LostNodes {
    std::int64_t items = 0;
    std::int64_t folders = 0;  // the lost folders and the folders below them
};

// The sub-folders that a folder's hierarchy table names; none when it cannot be read.
using SubFolderIds = std::function<std::vector<std::uint32_t>(std::uint32_t folderId)>;

// Walks the whole node index, past the pages that fail their check, and the hierarchy table of
// every folder it names.
LostNodes FindLostNodes(const NodeDatabase& nodes, const SubFolderIds& subFolderIds);

}  // namespace varnemo::mapi::pff::direct
