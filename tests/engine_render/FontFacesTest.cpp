// A first face in front of a label's font: every character the first face
// has is measured and drawn in it, every other in the label's own font, on
// one baseline. The fixture's first face is DejaVu Sans (Latin, no kana)
// and the label's font IPA Gothic (both scripts), so a mixed text tells the
// faces apart by its width.
#include "engine/content/ResourceLocator.h"
#include "engine/render/FontCache.h"
#include "RenderTestSupport.h"

#include "engine/app/Engine.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <cmath>
#include <string>

namespace {

using rendertest::kRenderFixtures;

const std::string kLabelFont = "fonts/arial.ttf";
const std::string kLatinFace = "fonts/latin.ttf";
constexpr float kSize = 24;

class FontFaces : public testing::Test {
protected:
    FontFaces() : locator(kRenderFixtures), plain(locator), latin(locator), mixed(locator) {
        engine::TextStyle style;
        style.firstFace = kLatinFace;
        mixed.setStyle(style);
    }

    engine::ResourceLocator locator;
    engine::FontCache plain;  // the label's font alone
    engine::FontCache latin;  // the first face alone, as a font of its own
    engine::FontCache mixed;  // the first face in front of the label's font
};

TEST_F(FontFaces, EachCharacterIsMeasuredInTheFirstFaceThatHasIt) {
    engine::Font* own = plain.font(kLabelFont, kSize);
    engine::Font* first = latin.font(kLatinFace, kSize);
    engine::Font* both = mixed.font(kLabelFont, kSize);
    ASSERT_TRUE(own && first && both);
    ASSERT_NE(first->textWidth("Pome"), own->textWidth("Pome")) << "the two faces must differ to tell them apart";

    EXPECT_EQ(both->textWidth("Pome"), first->textWidth("Pome"));
    EXPECT_EQ(both->textWidth("ぽめ"), own->textWidth("ぽめ"));
    EXPECT_EQ(both->textWidth("Pomeぽめ"), first->textWidth("Pome") + own->textWidth("ぽめ"));
    // Lines are as far apart as the taller face needs.
    EXPECT_GE(both->lineStep(), own->lineStep());
    EXPECT_GE(both->lineStep(), first->lineStep());
}

TEST_F(FontFaces, FittingCountsCharactersAcrossTheFaces) {
    engine::Font* both = mixed.font(kLabelFont, kSize);
    ASSERT_NE(both, nullptr);
    const float latinPart = both->textWidth("Pome");
    EXPECT_EQ(both->fit("Pomeぽめ", latinPart), 4u);
    EXPECT_EQ(both->fit("Pomeぽめ", latinPart + both->textWidth("ぽ")), 5u);
    EXPECT_EQ(both->fit("Pomeぽめ", both->textWidth("Pomeぽめ")), 6u);
    EXPECT_EQ(both->fit("Pomeぽめ", both->textWidth("Po")), 2u);
    EXPECT_EQ(both->fit("", 100), 0u);
}

// A label drawn with a first face: ink in the Latin part and in the kana
// part, none past the width the label measured.
TEST(FontFacesDrawn, ALabelInBothFacesIsDrawnWithinItsMeasuredWidth) {
    engine::RuntimeOptions options;
    options.resources = kRenderFixtures;
    std::string error;
    auto runtime = engine::Runtime::create(options, &error);
    ASSERT_NE(runtime, nullptr) << error;
    engine::TextStyle style;
    style.firstFace = kLatinFace;
    runtime->engine().fonts().setStyle(style);
    auto owned = std::make_unique<engine::Scene>();
    engine::Scene* scene = owned.get();
    runtime->stage().runWithScene(std::move(owned));
    runtime->stepFrame();
    auto label = std::make_unique<engine::Label>("Pomeぽめ", kLabelFont, 32);
    label->setPosition({320, 480});
    engine::Label* shown = scene->addChild(std::move(label));
    engine::Font* font = runtime->engine().fonts().font(kLabelFont, 32);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(shown->contentSize().width, std::ceil(font->textWidth("Pomeぽめ")));
    runtime->drawToCanvas();
    const engine::Rect box = shown->boundingBox();
    const int split = static_cast<int>(box.minX() + font->textWidth("Pome"));
    int latinInk = 0;
    int kanaInk = 0;
    for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            if (runtime->canvas().pixelAt(x, y).r > 128) ++(x < split ? latinInk : kanaInk);
        }
    }
    EXPECT_GT(latinInk, 50);
    EXPECT_GT(kanaInk, 50);
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
        EXPECT_EQ(runtime->canvas().pixelAt(static_cast<int>(box.maxX()) + 2, y), rendertest::kBlack);
}

TEST_F(FontFaces, AMissingFirstFaceLeavesTheLabelsFontAloneAndIsSaidOnce) {
    engine::FontCache cache(locator);
    engine::TextStyle style;
    style.firstFace = "fonts/no_such_face.ttf";
    cache.setStyle(style);
    engine::Font* own = plain.font(kLabelFont, kSize);
    engine::Font* font = nullptr;
    const std::string said = rendertest::stderrOf([&] {
        font = cache.font(kLabelFont, kSize);
        cache.font(kLabelFont, kSize + 2);
    });
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->textWidth("Pome"), own->textWidth("Pome"));
    EXPECT_EQ(rendertest::lineCount(said), 1) << said;
    EXPECT_NE(said.find("missing font \"fonts/no_such_face.ttf\""), std::string::npos) << said;
}

}  // namespace
