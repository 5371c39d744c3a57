// The ending: records it, resets the saved state for a new play-through in
// one flush, blacks out the screen under the narrations and posts
// "CLOSEENDING".
#include "EndingLayer.h"

#include "DialogAds.h"
#include "GameManager.h"
#include "NarrationLayer.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"

#include <string>
#include <type_traits>
#include <variant>

namespace {
constexpr int kFoodCount = 6;

std::string numbered(const char* prefix, int number) { return prefix + std::to_string(number); }
}  // namespace

// Opaque black fill, so while this layer is visible it covers what is drawn beneath it.
EndingLayer::EndingLayer() : engine::ColorLayer(engine::Color4{0, 0, 0, 255}) {}

std::unique_ptr<EndingLayer> EndingLayer::create() {
    auto layer = std::unique_ptr<EndingLayer>(new EndingLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool EndingLayer::init() {
    setVisible(false);
    listen("CLOSENARRATION", [this](const engine::Event&) { observerCloseNarration(); });
    return true;
}

// Lists the save changes without touching the store; open() applies them. Ending with form 11, for
// example, sets OTYR_11 and OEASR_11, puts O7ES back to 1, clears every OR12_ flag and zeroes
// R8YU_0 to R8YU_5. The C++ type of each value picks the setter later, so the int64 and double
// literals matter.
std::vector<engine::StoredEntry> EndingLayer::endingWrites(int finalForm) {
    std::vector<engine::StoredEntry> writes;
    writes.push_back({numbered("OTYR_", finalForm), true});
    writes.push_back({numbered("OEASR_", finalForm), true});
    writes.push_back({"O7ES", std::int64_t{1}});
    for (int form = 1; form <= GameManager::kFormCount; ++form) writes.push_back({numbered("OR12_", form), false});
    writes.push_back({"OUIK", 0.0});
    writes.push_back({"OXXX", true});
    for (int food = 0; food < kFoodCount; ++food) writes.push_back({numbered("R8YU_", food), std::int64_t{0}});
    return writes;
}

void EndingLayer::open(bool grandEnding) {
    hideAdsUnderDialog();

    engine::KeyValueStore& store = engine::Engine::current().store();
    // Must be read before the writes below, which reset O7ES to 1.
    const int finalForm = static_cast<int>(store.getInt("O7ES"));
    std::string narration = NarrationLayer::kGrandEnding;
    // The grand ending follows a normal one that has already reset the save, so writing again here
    // would record form 1 as an ending.
    if (!grandEnding) {
        narration = std::to_string(finalForm);
        for (const engine::StoredEntry& write : endingWrites(finalForm)) {
            std::visit(
                [&store, &write](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    // The types are matched exactly, and whatever is not bool, int64 or double
                    // goes to setString.
                    if constexpr (std::is_same_v<T, bool>) store.setBool(write.key, value);
                    else if constexpr (std::is_same_v<T, std::int64_t>) store.setInt(write.key, value);
                    else if constexpr (std::is_same_v<T, double>) store.setFloat(write.key, static_cast<float>(value));
                    else store.setString(write.key, value);
                },
                write.value);
        }
        store.flush();
    }
    grandEnding_ = grandEnding;
    // Set before the post, because the narration posts its closing event from inside its opening
    // handler and observerCloseNarration() ignores it unless this is true.
    playing_ = true;
    setVisible(true);
    engine::Engine::current().events().post("OPENNARRATION", narration);
}

void EndingLayer::observerCloseNarration() {
    // Only the narrations this layer started end an ending.
    if (!playing_) return;
    // The narration has hidden itself by now, so the delay leaves this black layer showing for a
    // while.
    run(engine::sequence(engine::delay(kBlackAfterNarration), engine::callback([this] { actionEnd(); })));
}

void EndingLayer::actionEnd() {
    // Skipping the count after a grand ending stops it from reopening itself forever.
    if (!grandEnding_) {
        engine::KeyValueStore& store = engine::Engine::current().store();
        int reached = 0;
        for (int form = 1; form <= GameManager::kFormCount; ++form)
            if (store.getBool(numbered("OTYR_", form))) ++reached;
        // The form just finished is already counted, since open() saved its OTYR_ flag. Once all
        // are reached, each later normal ending leads into the grand one too.
        if (reached == GameManager::kFormCount) {
            open(true);
            return;
        }
    }
    grandEnding_ = false;
    playing_ = false;
    run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
}

void EndingLayer::actionClose() { engine::Engine::current().events().post("CLOSEENDING"); }
