// Texts and buttons of the screens a player meets keep to their room in every language:
// nothing drawn over a button, nothing cut off at an edge.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "engine/Graphic.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

struct Box {
    float x, y, w, h;
};

Box ScreenRect(GameHarness& h, const std::string& name) {
    const Json found = h.run("find " + name);
    for (const Json& o : found.at("objects")) {
        if (o.at("active").get<bool>()) {
            const Json& r = o.at("rect");
            return {r[0], r[1], r[2], r[3]};
        }
    }
    ADD_FAILURE() << "no shown " << name;
    return {0, 0, 0, 0};
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The shown text of that name under a parent of that name.
const eng::Text* ShownText(GameHarness& h, const std::string& name, const std::string& parent) {
    for (const eng::Object* o : h.world.find_objects(name)) {
        if (o->active_in_hierarchy() && o->parent() != nullptr && o->parent()->name() == parent) {
            return o->get_component<eng::Text>();
        }
    }
    return nullptr;
}

// Fault: in the big-map view of the stage list the replay button sat on the chapter's title,
// hiding its first letters ("нфетная планета").
TEST(ScreenFit, StageListTitleClearsTheButtonsOfItsRow) {
    for (const char* lang : {"ru", "de", "en", "ja"}) {
        for (const char* view : {"normal", "big-map"}) {
            SCOPED_TRACE(std::string(lang) + " " + view);
            GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920, lang);
            h.run("load Main");
            h.run("wait 2");
            if (std::string(view) == "big-map") {
                h.run("bigmap view 0");
            } else {
                h.run("tap 540 1530");  // Play
            }
            h.run("wait 1.5");
            const eng::Text* title = ShownText(h, "Title", "StageMenu");
            ASSERT_NE(title, nullptr);
            EXPECT_LE(h.world.text_measure()(title->text, title->font_size, title->bold),
                      title->object().size().x)
                << title->text;
            EXPECT_GE(title->font_size, 40);
            const Box box = ScreenRect(h, "Title");
            const Json buttons = h.dump("main").at("list").at("buttons");
            for (const char* b : {"CloseListButton", "NormalModeButton", "BigMapModeButton"}) {
                const Json& r = buttons.at(b);
                ASSERT_TRUE(r.is_array()) << b;
                EXPECT_FALSE(Overlap(box, {r[0], r[1], r[2], r[3]})) << b;
            }
            if (std::string(view) == "big-map") {
                EXPECT_FALSE(Overlap(box, ScreenRect(h, "ReplayPopupOnBtn")));
            }
        }
    }
}

}  // namespace
}  // namespace tessera::testing
