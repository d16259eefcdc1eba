#include "game/level/LevelFixture.h"

#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

std::string PathOf(const GameObject& object) {
    std::string path = object.GetName();
    for (const Engine::Transform* t = object.GetTransform().GetParent(); t; t = t->GetParent())
        path = t->GetGameObject().GetName() + "/" + path;
    return path;
}

// A text or image is drawn only on its own rectangle inside a canvas; anywhere else it is silently left
// out, as the buy buttons' "not enough coins" once was. A template whose root is a rectangle goes onto a
// canvas when it is cloned, so its graphics need no canvas of their own.
std::vector<std::string> Undrawable(const GameObject& root, bool rootGoesOnACanvas) {
    std::vector<std::string> found;
    for (const Engine::Graphic* graphic : root.GetComponentsInChildren<Engine::Graphic>(true)) {
        const GameObject& object = graphic->GetGameObject();
        const bool inCanvas = object.GetComponentInParent<Engine::Canvas>() != nullptr || rootGoesOnACanvas;
        if (!object.GetComponent<Engine::RectTransform>() || !inCanvas) found.push_back(PathOf(object));
    }
    return found;
}

TEST(DrawableGraphicsTest, EveryGraphicOfEveryTemplateIsOnARectangleInACanvas) {
    Engine::World world;
    Engine::Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR);
    for (const std::string& name : Engine::Templates::Names()) {
        const std::unique_ptr<GameObject> root = Engine::Templates::Build(name);
        const bool isUi = root->GetComponent<Engine::RectTransform>() != nullptr;
        EXPECT_EQ(Undrawable(*root, isUi), std::vector<std::string>{}) << name;
    }
}

class DrawableSceneGraphicsTest : public LevelFixture {};

TEST_F(DrawableSceneGraphicsTest, EveryGraphicOfTheMapAndTheLevelIsOnARectangleInACanvas) {
    auto check = [this](const char* scene) {
        for (Engine::Scene* loaded : game.world->LoadedScenes())
            for (size_t i = 0; i < loaded->RootCount(); ++i)
                EXPECT_EQ(Undrawable(loaded->GetRoot(i), false), std::vector<std::string>{}) << scene;
    };
    check("map");
    Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
    check("level");
}

} // namespace
