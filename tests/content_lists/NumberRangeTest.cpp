// The content check of the numbers the game computes with: every goal, gain
// and answer in the built lists of every language lies in the range the
// loader would keep it in.
#include "app/ContentCatalog.h"
#include "ListSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every value at `path` below `node` ("*" stands for every key), with its path.
void collect(const engine::Value& node, const std::vector<std::string>& path, std::size_t depth, std::string at,
             std::vector<std::pair<std::string, const engine::Value*>>& out) {
    if (depth == path.size()) {
        out.emplace_back(at, &node);
        return;
    }
    for (const auto& [key, value] : node.asDictionary()) {
        if (path[depth] == "*" || path[depth] == key) collect(value, path, depth + 1, at + "/" + key, out);
    }
}

TEST(ContentNumbers, EveryNumberTheGameComputesWithIsInItsRange) {
    int checked = 0;
    for (const auto& language : testsupport::languages()) {
        for (const ListEntry& entry : ContentCatalog::listEntries()) {
            if (!entry.range) continue;
            const std::string file = lists::in(language, entry.list.substr(entry.list.rfind('/') + 1));
            std::vector<std::pair<std::string, const engine::Value*>> values;
            collect(lists::root(file), entry.path, 0, "", values);
            EXPECT_FALSE(values.empty()) << file << " has no value for a ranged entry";
            for (const auto& [at, value] : values) {
                ASSERT_TRUE(value->isInt() || value->isReal()) << file << " " << at;
                const double number = value->isInt() ? static_cast<double>(value->asInt()) : value->asReal();
                EXPECT_TRUE(std::isfinite(number)) << file << " " << at;
                EXPECT_GE(number, entry.range->lowest) << file << " " << at;
                EXPECT_LE(number, entry.range->highest) << file << " " << at;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 36 * static_cast<int>(testsupport::languages().size()))
        << "every form's goal and gains at least, in every language";
}

}  // namespace
