// The game's own screens speak the player's language: their captions come from the text
// tables, in whichever of the seven languages the game runs.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Graphic.h"

namespace tessera::testing {
namespace {

// The text drawn on the named object (active or not, under a parent of that name when given)
// or on its first child with a text.
std::string Shown(GameHarness& h, const std::string& name, const std::string& parent = "") {
    const eng::Object* o = nullptr;
    for (const eng::Object* found : h.world.find_objects(name)) {
        if (parent.empty() || (found->parent() != nullptr && found->parent()->name() == parent)) {
            o = found;
        }
    }
    if (o == nullptr) {
        return "<no " + name + ">";
    }
    if (const auto* t = o->get_component<eng::Text>()) {
        return t->text;
    }
    for (const auto& child : o->children()) {
        if (const auto* t = child->get_component<eng::Text>()) {
            return t->text;
        }
    }
    return "<no text on " + name + ">";
}

// Fault: "Play", "Home", "Clear!" and the notices were English in every language.
TEST(ScreenTexts, CaptionsFollowTheLanguage) {
    const struct {
        eng::Language language;
        const char* play;
        const char* exit;
        const char* home;
        const char* clear;
    } cases[] = {
        {eng::Language::English, "Play", "Press back again to quit", "Home", "Clear!"},
        {eng::Language::Spanish, "Jugar", "Pulsa atrás otra vez para salir", "Inicio",
         "¡Lo lograste!"},
        {eng::Language::Japanese, "プレイ", "もう一度押すと終了します", "ホーム", "クリア！"},
        {eng::Language::Russian, "Играть", "Нажмите «Назад» ещё раз, чтобы выйти", "Домой",
         "Готово!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(eng::language_code(c.language));
        GameHarness h;
        h.world.platform().language = c.language;
        h.run("load Main");
        EXPECT_EQ(Shown(h, "PlayButton"), c.play);
        EXPECT_EQ(Shown(h, "FinishNotice"), c.exit);
        h.run("stage 1001");
        EXPECT_EQ(Shown(h, "HomeButton"), c.home);
        EXPECT_EQ(Shown(h, "Title", "TitleHolder"), c.clear);
    }
}

}  // namespace
}  // namespace tessera::testing
