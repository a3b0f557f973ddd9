/*
 * Feeds the tuning files and then the remote config into one running hash, so the order in which
 * they are added is part of the result.
 */
#include "content/tools/TuningDigest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/tools/StateHash.h"
#include "platform/core/AssetFolder.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

namespace fs = std::filesystem;

std::string TuningDigest::Of(const fs::path& folder, std::string_view remote) {
    StateHash::Fnv h;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order, so without the sort equal folders could give
    // different digests.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::ifstream in(p, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        h.Add(p.lexically_relative(folder).generic_string());
        // The length marks where the content ends and the next file's name begins.
        h.Add(static_cast<int64_t>(text.size()));
        h.Add(text);
    }
    h.Add(std::string_view("remote"));
    // Members sorted, numbers in one form: only what the game reads counts.
    const nlohmann::json parsed = nlohmann::json::parse(remote, nullptr, false);
    // Parsing reports failure by a discarded value instead of throwing; such text is hashed as it
    // stands.
    h.Add(parsed.is_discarded() ? std::string(remote) : parsed.dump());
    return h.Hex();
}

std::string TuningDigest::Current() {
    return Of(AssetFolder::Root() / "tuning", PublisherSdk::Get().RemoteConfigJson());
}

}  // namespace lf
