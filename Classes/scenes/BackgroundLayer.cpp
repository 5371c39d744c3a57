// The background sprite keeps its position when its picture changes; the new
// picture is shown whole, so backgrounds of another size still fit.
#include "scenes/BackgroundLayer.h"

#include "app/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kBackgroundFolder = "background/";
constexpr const char* kFirstBackgroundFormat = "%sbg_01.png";
}  // namespace

std::unique_ptr<BackgroundLayer> BackgroundLayer::create() {
    std::unique_ptr<BackgroundLayer> layer(new BackgroundLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool BackgroundLayer::init() {
    auto sprite = engine::Sprite::fromFile(GameManager::format(kFirstBackgroundFormat, kBackgroundFolder));
    if (!sprite) return false;
    sprite->setPosition(GameManager::center());
    sprite_ = addChild(std::move(sprite));
    return true;
}

void BackgroundLayer::changeBackground(std::string name) {
    const std::string file = std::string(kBackgroundFolder) + name;
    std::shared_ptr<engine::Texture> texture = engine::Engine::current().textures().load(file);
    if (!texture) return;
    const engine::Size size = texture->size();
    sprite_->setTexture(texture, file);
    sprite_->setTextureRect({{0, 0}, size});
    // The last form's background (2.4 MB) and anything else left behind go.
    engine::Engine::current().textures().releaseUnused();
}
