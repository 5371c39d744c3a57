// Query parsing and the depth-first search. A node that matches the next step
// along its ancestor chain advances the match for its whole subtree; taking
// the earliest match is never worse, since later steps only look deeper.
#include "engine/platform/NodeQuery.h"

#include "engine/scene/Node.h"

#include <charconv>

namespace engine {

namespace {

// Returns false whatever happens, so a parser can report and give up in one statement; with a null
// `error` the message is dropped.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool parseStep(std::string_view text, NodeQuery::Step& step, std::string* error) {
    if (text.empty()) return fail(error, "empty step in the query");
    const std::size_t hash = text.find('#');
    // Without a '#', `hash` is npos and the whole text becomes the class name; "#3" leaves it
    // empty.
    step.className = std::string(text.substr(0, hash));
    if (step.className.find('@') != std::string::npos) {
        return fail(error, "an image step (@name) must start its step and be the last one");
    }
    if (hash == std::string_view::npos) return true;
    const std::string_view tagText = text.substr(hash + 1);
    int tag = 0;
    const auto result = std::from_chars(tagText.data(), tagText.data() + tagText.size(), tag);
    // from_chars stops at the first character that is no digit, so "3x" yields 3 with ptr short of
    // the end and is refused; a number too big for int sets ec.
    if (tagText.empty() || result.ec != std::errc() || result.ptr != tagText.data() + tagText.size()) {
        return fail(error, "the tag after '#' must be a whole number, not \"" + std::string(tagText) + "\"");
    }
    step.tag = tag;
    return true;
}

}  // namespace

std::optional<NodeQuery> NodeQuery::parse(std::string_view text, std::string* error) {
    NodeQuery query;
    query.text_ = std::string(text);
    if (text.empty()) {
        fail(error, "empty query");
        return std::nullopt;
    }
    std::string_view rest = text;
    while (true) {
        Step step;
        // Tested before the search for '/', so "A/@b/c.png" gives the step A and the image
        // "b/c.png".
        if (!rest.empty() && rest.front() == '@') {
            step.image = std::string(rest.substr(1));
            if (step.image->empty()) {
                fail(error, "no image name after '@'");
                return std::nullopt;
            }
            query.steps_.push_back(std::move(step));
            break;
        }
        const std::size_t slash = rest.find('/');
        // A trailing or doubled slash, as in "A/" or "A//B", arrives here as an empty step and
        // fails.
        if (!parseStep(rest.substr(0, slash), step, error)) return std::nullopt;
        query.steps_.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return query;
}

bool NodeQuery::matches(const Node& node, const Step& step) {
    if (step.image) {
        NodeDescription description;
        node.describe(description);
        return description.image && *description.image == *step.image;
    }
    if (!step.className.empty() && node.className() != step.className) return false;
    if (step.tag && node.tag() != *step.tag) return false;
    return true;
}

Node* NodeQuery::findFirstVisible(Node& root) const {
    // A default-constructed query has no steps, and search() reads steps_[matched] unchecked.
    if (steps_.empty()) return nullptr;
    // Whatever lies under a hidden node is hidden on screen too.
    for (const Node* n = root.parent(); n; n = n->parent()) {
        if (!n->isVisible()) return nullptr;
    }
    return search(root, 0);
}

// `matched` counts the steps already met by ancestors and stays below steps_.size(). For "A/B"
// over A > X > B, A raises it to 1, X passes it on and B is returned.
Node* NodeQuery::search(Node& node, std::size_t matched) const {
    if (!node.isVisible()) return nullptr;
    if (matches(node, steps_[matched])) {
        if (matched + 1 == steps_.size()) return &node;
        // Changes this call's own copy, so siblings are unaffected. A node uses up one step at
        // most: "A/A" needs two nested nodes.
        ++matched;
    }
    for (Node* child : node.children()) {
        if (Node* found = search(*child, matched)) return found;
    }
    return nullptr;
}

}  // namespace engine
