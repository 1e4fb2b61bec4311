#include "source/pff/direct/lost_nodes.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace varnemo::mapi::pff::direct {
namespace {

bool IsFolderId(std::uint32_t nodeId)
{
    const auto type = nodeId & layout::kNodeTypeBits;
    return type == layout::kFolderNode || type == layout::kSearchFolderNode;
}

// Tells of each folder id whether it leads up to a folder that the index does not list.
class LostFolders {
public:
    explicit LostFolders(std::unordered_map<std::uint32_t, std::uint32_t> parents) : parents_(std::move(parents)) {}

    bool IsLost(std::uint32_t folderId)
    {
        std::vector<std::uint32_t> chain;
        std::optional<bool> lost;
        for (auto at = folderId; !lost;) {
            if (const auto known = verdicts_.find(at); known != verdicts_.end()) {
                lost = known->second;
                break;
            }
            chain.push_back(at);
            const auto listed = parents_.find(at);
            if (listed == parents_.end())
                lost = IsFolderId(at);
            else if (listed->second == at || chain.size() > parents_.size())
                lost = false;  // the root folder, its own parent; or a loop of damaged entries
            else
                at = listed->second;
        }
        for (const auto id : chain)
            verdicts_[id] = *lost;
        return *lost;
    }

    const std::unordered_map<std::uint32_t, std::uint32_t>& listed() const { return parents_; }

    // The folders found lost so far, listed or not.
    std::int64_t CountLost() const
    {
        return std::ranges::count_if(verdicts_, [](const auto& verdict) { return verdict.second; });
    }

private:
    std::unordered_map<std::uint32_t, std::uint32_t> parents_;
    std::unordered_map<std::uint32_t, bool> verdicts_;
};

// A folder whose own entry is lost is still in the tree when its parent's hierarchy table names
// it: the folder is read from that row. Adds each such folder, with that parent.
void AddFoldersNamedByTables(std::unordered_map<std::uint32_t, std::uint32_t>& folderParents,
                             const std::unordered_map<std::uint32_t, std::int64_t>& itemsPerFolder,
                             const SubFolderIds& subFolderIds)
{
    std::vector<std::uint32_t> folders;
    std::unordered_set<std::uint32_t> seen;
    const auto meet = [&](std::uint32_t folderId) {
        if (IsFolderId(folderId) && seen.insert(folderId).second)
            folders.push_back(folderId);
    };
    for (const auto& [folderId, parentId] : folderParents) {
        meet(folderId);
        meet(parentId);
    }
    for (const auto& [folderId, items] : itemsPerFolder)
        meet(folderId);
    for (std::size_t next = 0; next < folders.size(); ++next) {
        const auto parentId = folders[next];
        for (const auto childId : subFolderIds(parentId)) {
            folderParents.try_emplace(childId, parentId);
            meet(childId);
        }
    }
}

}  // namespace

LostNodes FindLostNodes(const NodeDatabase& nodes, const SubFolderIds& subFolderIds)
{
    std::unordered_map<std::uint32_t, std::uint32_t> folderParents;
    std::unordered_map<std::uint32_t, std::int64_t> itemsPerFolder;
    nodes.ForEachNode([&](std::uint32_t nodeId, std::uint32_t parentId) {
        if (IsFolderId(nodeId))
            folderParents[nodeId] = parentId;
        else if ((nodeId & layout::kNodeTypeBits) == layout::kMessageNode)
            ++itemsPerFolder[parentId];
    });
    AddFoldersNamedByTables(folderParents, itemsPerFolder, subFolderIds);
    LostFolders folders(std::move(folderParents));
    LostNodes lost;
    for (const auto& [folderId, items] : itemsPerFolder) {
        if (folders.IsLost(folderId))
            lost.items += items;
    }
    for (const auto& [folderId, parentId] : folders.listed())
        folders.IsLost(folderId);
    lost.folders = folders.CountLost();
    return lost;
}

}  // namespace varnemo::mapi::pff::direct
