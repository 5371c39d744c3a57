// The tips come from the word list's "AdTips", laid into the frame's inner
// box in the game font.
#include "scenes/NativeAdCard.h"

#include "app/GameManager.h"

#include "engine/core/Value.h"
#include "engine/scene/Label.h"

namespace {
// The frame's inner (dotted) box, which the tip fills, inset from its edges.
constexpr float kInset = 22;
constexpr float kTipFontSize = 17;
constexpr engine::Color3 kTipColor{92, 64, 40};
// The frame's "PR" tab sits on its top edge: the text stays clear of it.
constexpr float kBelowTab = 4;
}  // namespace

std::unique_ptr<NativeAdCard> NativeAdCard::create(engine::Size frameSize) {
    auto card = std::unique_ptr<NativeAdCard>(new NativeAdCard());
    if (!card->init(frameSize)) return nullptr;
    return card;
}

bool NativeAdCard::init(engine::Size frameSize) {
    setContentSize(frameSize);
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    for (const engine::Value& tip : words["AdTips"].asArray())
        if (tip.isString() && !tip.asString().empty()) tips_.push_back(tip.asString());
    if (tips_.empty()) return true;

    const engine::Size box{frameSize.width - 2 * kInset, frameSize.height - 2 * kInset};
    auto text = std::make_unique<engine::Label>(tips_.front(), GameManager::font(), kTipFontSize, box);
    text->setTextColor(kTipColor);
    text->setPosition(frameSize.width / 2, frameSize.height / 2 - kBelowTab);
    text_ = addChild(std::move(text));
    return true;
}

const std::string& NativeAdCard::tip() const {
    static const std::string none;
    return tips_.empty() ? none : tips_[current_];
}

void NativeAdCard::showNextTip() {
    if (tips_.empty()) return;
    current_ = (current_ + 1) % tips_.size();
    text_->setText(tips_[current_]);
}
