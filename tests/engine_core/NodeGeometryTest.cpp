// Node geometry and drawing: bounding boxes and scene conversions with
// anchor, scale and rotation; draw order and opacity; class names.
#include "RecordingRenderer.h"
#include "support/CoreWorld.h"

#include "engine/render/Transform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;

// Rotations go through sine and cosine, so exact equality would fail on rounding. Each axis is
// compared on its own, and the streamed letter names the one that missed.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST(NodeGeometry, BoundingBoxFollowsAnchorAndScale) {
    Node node;
    node.setContentSize({100, 50});
    node.setPosition(320, 480);
    EXPECT_EQ(node.boundingBox(), (Rect{{320, 480}, {100, 50}}));
    node.setAnchor({0.5f, 0.5f});
    // The anchor is a fraction of the size that sits on the position, so the corner moves back by
    // half the size: 320 - 50 = 270 and 480 - 25 = 455. The size stays as it was.
    EXPECT_EQ(node.boundingBox(), (Rect{{270, 455}, {100, 50}}));
    node.setScale(2);
    // Scaling works around the anchor: the box is now 200 by 100, and its corner is 320 - 100 =
    // 220, 480 - 50 = 430.
    EXPECT_EQ(node.boundingBox(), (Rect{{220, 430}, {200, 100}}));
    node.setScale(-1, 1);  // a mirrored node still covers a proper rectangle
    EXPECT_EQ(node.boundingBox(), (Rect{{270, 455}, {100, 50}}));
}

TEST(NodeGeometry, RotationTurnsClockwise) {
    Node node;
    node.setContentSize({100, 50});
    node.setAnchor({0.5f, 0.5f});
    node.setPosition(0, 0);
    node.setRotation(90);
    // A quarter turn clockwise: the local +x axis points down the screen.
    expectNear(node.toScene({100, 25}), {0, -50});
    // The box is the upright rectangle around the turned node, so a quarter turn swaps 100 by 50
    // into 50 by 100.
    const Rect box = node.boundingBox();
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    EXPECT_NEAR(engine::Transform::rotationDegrees(30).rotationDegreesClockwise(), 30, 1e-3);
}

TEST(NodeGeometry, SceneConversionsComposeAncestorsAndInvert) {
    engine::Scene scene;
    Node* layer = scene.addChild(std::make_unique<Node>());
    layer->setPosition(100, 200);
    layer->setScale(2);
    Node* sprite = layer->addChild(std::make_unique<Node>());
    sprite->setContentSize({40, 20});
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setPosition(10, 10);
    sprite->setRotation(45);

    // The local point {20, 10} is the anchor of a 40 by 20 sprite, so the 45 degree turn leaves it
    // on the sprite's position {10, 10}. The layer then doubles and shifts that: 100 + 2 * 10 =
    // 120 and 200 + 2 * 10 = 220.
    const Point centre = sprite->toScene({20, 10});
    expectNear(centre, {120, 220});
    const Point corner = sprite->toScene({0, 0});
    // Going to local space and back must return the same scene point, also for points well outside
    // the sprite.
    for (Point p : {centre, corner, Point{0, 0}, Point{640, 960}}) expectNear(sprite->toScene(sprite->fromScene(p)), p);
    expectNear(sprite->fromScene(centre), {20, 10});
}

TEST(NodeGeometry, ANodeScaledToNothingContainsNoPoint) {
    Node node;
    node.setContentSize({10, 10});
    node.setScale(0);
    // A scale of zero has no inverse, so no local point is the right answer. What matters is that
    // fromScene gives one outside the node's rectangle, so that a hit test cannot match.
    const Point local = node.fromScene({0, 0});
    EXPECT_FALSE((Rect{{0, 0}, {10, 10}}).contains(local));
}

TEST(NodeGeometry, LayersAndScenesCoverTheDesignCanvasFromTheBottomLeft) {
    engine::Scene scene;
    engine::Layer layer;
    // The casts give both objects one element type for the list. Neither is on a stage here, so
    // the size must be there from construction.
    for (const Node* n : {static_cast<const Node*>(&scene), static_cast<const Node*>(&layer)}) {
        EXPECT_EQ(n->contentSize(), (engine::Size{640, 960}));
        EXPECT_EQ(n->anchor(), (Point{0, 0}));
    }
    auto wrapped = engine::Scene::wrapping(std::make_unique<engine::Layer>());
    ASSERT_EQ(wrapped->children().size(), 1u);
}

TEST(NodeGeometry, DrawOrderPutsNegativeZUnderTheParentAndMultipliesOpacity) {
    engine::Scene scene;
    auto* back = scene.addChild(std::make_unique<engine::ColorLayer>(engine::Color4{10, 0, 0, 255}));
    back->setOpacity(128);
    back->setCascadesOpacity(true);  // colour layers keep their opacity to themselves unless asked
    back->addChild(std::make_unique<engine::ColorLayer>(engine::Color4{20, 0, 0, 128}), 1);
    // The negative z puts red 30 before its parent's own red 10, while the child at z 1 follows
    // it.
    back->addChild(std::make_unique<engine::ColorLayer>(engine::Color4{30, 0, 0, 255}), -1);
    auto* hidden = scene.addChild(std::make_unique<engine::ColorLayer>(engine::Color4{40, 0, 0, 255}));
    // Hiding a node skips its whole subtree, so neither red 40 nor its visible child, red 50, may
    // appear below.
    hidden->setVisible(false);
    hidden->addChild(std::make_unique<engine::ColorLayer>(engine::Color4{50, 0, 0, 255}));
    scene.addChild(std::make_unique<engine::ColorLayer>(engine::Color4{60, 0, 0, 255}, engine::Size{10, 20}));

    coretest::RecordingRenderer renderer;
    scene.visit(renderer, engine::Transform::identity(), 255);
    std::vector<int> reds, alphas;
    for (const auto& call : renderer.calls) {
        reds.push_back(call.color.r);
        alphas.push_back(call.color.a);
    }
    EXPECT_EQ(reds, (std::vector<int>{30, 10, 20, 60}));
    // Opacities multiply as fractions of 255. Red 30 is opaque under a parent at 128, which gives
    // 128; red 20 has 128 of its own, so 128 * 128 / 255 = 64. Red 60 hangs from the scene and
    // keeps 255.
    EXPECT_EQ(alphas, (std::vector<int>{128, 128, 64, 255}));
    EXPECT_EQ(renderer.calls.back().size, (engine::Size{10, 20}));
}

// A subclass declared outside the engine, in an unnamed namespace, shows that this kind of scope
// is cut from the name too.
class CustomLayer : public engine::Layer {};

TEST(NodeGeometry, ClassNameIsTheTypeWithoutNamespace) {
    EXPECT_EQ(Node().className(), "Node");
    EXPECT_EQ(engine::Scene().className(), "Scene");
    EXPECT_EQ(engine::ColorLayer(engine::Color4{}).className(), "ColorLayer");
    EXPECT_EQ(CustomLayer().className(), "CustomLayer");
}

}  // namespace
