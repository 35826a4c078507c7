/*
 * Builds two overlay screens in code: a paged list of achievements, and a board of cleared
 * pictures, big maps and zones for four chapters. Both openers lay a canvas over the scene, put a
 * painted panel and the player's header on it, fill the rows from stored progress, wire the
 * buttons and take the back key last. The rows are a snapshot, so progress made later shows when
 * the screen is opened again. Closing gives the back key back and then destroys the overlay's
 * whole object tree.
 */
#include "game/services/AchievementScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/Draw.h"
#include "art/Sdf.h"
#include "art/ServicesArt.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/services/GPGSMng.h"
#include "game/services/GPGSMyIDs.h"
#include "game/services/ServicesUi.h"
#include "logic/StageRules.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;

const Color kInk = Color::rgb8(0x3a, 0x2a, 0x4a);
const Color kSoft = Color::rgb8(0x8a, 0x7a, 0x9a);
const Color kAccent = Color::rgb8(0x8e, 0x6c, 0xe0);

void Click() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

// A big map's zones to play (those it lists as done from the start left out), and how many of
// them are stored as cleared.
struct ZonesToPlay {
    int cleared = 0;
    int total = 0;
};

// Zones are numbered from 1. With five zones, zone 2 listed as done and zones 1 and 3 stored in
// the preferences, this gives 2 cleared of 4. A listed zone is left out of both numbers, even if
// it is stored too, so cleared cannot exceed total.
ZonesToPlay CountZonesToPlay(const eng::Prefs& prefs, const std::string& key, const MapData& map) {
    ZonesToPlay count;
    const std::vector<int> listed = map.completeDivision.value_or(std::vector<int>{});
    for (int z = 1; z <= map.ZoneCount(); ++z) {
        if (std::find(listed.begin(), listed.end(), z) != listed.end()) {
            continue;
        }
        ++count.total;
        count.cleared += prefs.has(tessera::ZoneKey(key, z)) ? 1 : 0;
    }
    return count;
}

// The text size follows the button's height: a button 110 high gets a caption of size 44. The
// caller's action is moved into the button, which keeps it.
Object& TextButton(Object& parent, const std::string& name, const std::string& caption,
                   eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick) {
    Object& b = RoundPanel(parent, name, pos, size, kAccent);
    b.add_component<eng::Button>().on_click.push_back(std::move(onClick));
    ui::Label(b, "Caption", caption, {0, 0}, size.y * 0.4f, Color::white(), size);
    return b;
}

// The player's picture and name, or a note that the player is signed out.
void ProfileHeader(Object& panel, float y) {
    const GPGSMng* gpgs = GPGSMng::GetInstance();
    // No service object and no known name end the same way, with the signed-out note in the softer
    // colour. The picture is looked up separately and is simply left out when there is none.
    const auto name = gpgs != nullptr ? gpgs->GetNameGPGS() : std::nullopt;
    eng::SpritePtr avatar = gpgs != nullptr ? gpgs->GetImageGPGS() : nullptr;
    if (avatar) {
        SpriteObj(panel, "Avatar", {-360, y}, {120, 120}, avatar);
    }
    Object& label = ui::Label(panel, "PlayerName", name ? *name : Tr("services.signedOut"),
                              {110, y}, 44, name ? kInk : kSoft, {760, 100});
    label.get_component<eng::Text>()->align = eng::Text::Align::Left;
}

Object& ScreenPanel(Object& canvas, const std::string& title) {
    // Painted whole at half size rather than sliced: one picture, no seams.
    Object& panel = SpriteObj(canvas, "Panel", {0, 0}, {1000, 1840},
                              ServicesSprite(canvas.world(), "services/screenPanel", 500, 920, [] {
                                  art::Image i(500, 920);
                                  art::Fill(
                                      i,
                                      [](art::Vec p) {
                                          // The half size of 248 by 458 around the centre leaves a
                                          // rim of 2 pixels, so the edge is not cut off. Shown at
                                          // twice the size, the rim becomes 4 units and the corner
                                          // radius of 28 becomes 56.
                                          return art::SdRoundedBox(p, {250, 460}, {248, 458}, 28);
                                      },
                                      art::Hex(0xfbf4ff));
                                  return i;
                              }));
    // The panel itself takes pointer hits, so a press between its buttons lands on the panel.
    panel.get_component<eng::Image>()->raycast_target = true;
    ui::Label(panel, "Title", title, {0, 830}, 64, kInk, {900, 100})
        .get_component<eng::Text>()
        ->bold = true;
    return panel;
}

// Chapters run from 0 to 3 here; the last one is the default branch, so a larger number would get
// its name too.
std::string PlanetName(int chapter) {
    switch (chapter) {
        case 0:
            return Tr("services.chapter.0");
        case 1:
            return Tr("services.chapter.1");
        case 2:
            return Tr("services.chapter.2");
        default:
            return Tr("services.chapter.3");
    }
}

// Walks up to the object that has no parent. Both Close methods destroy from there, so they need
// not know how deep the component's object sits in the overlay.
Object& RootOf(Object& o) {
    Object* r = &o;
    while (r->parent() != nullptr) {
        r = r->parent();
    }
    return *r;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Its order is the order of the rows on the screen.
const std::array<AchievementInfo, 25>& AllAchievements() {
    static const std::array<AchievementInfo, 25> all = [] {
        std::array<AchievementInfo, 25> a{};
        a[0] = {GPGSMyIDs::achievement_first_step, -1, 0};
        for (int c = 0; c < 4; ++c) {
            for (int l = 0; l < 6; ++l) {
                // Entry 0 is the first step, so chapter c starts at 1 + 6c. Chapter 2 with l = 3
                // lands at 1 + 12 + 3 = 16 and is stored as level 4; the last, chapter 3 with l =
                // 5, lands at 24 and fills the array.
                a[static_cast<std::size_t>(1 + c * 6 + l)] = {
                    GPGSMyIDs::chapterIds[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)],
                    c, l + 1};
            }
        }
        return a;
    }();
    return all;
}

// The chapter is tested before PlanetName is called: the first step has chapter -1, which would
// otherwise come out as the last planet. Level 6 stands for the whole planet, so its text carries
// no number.
std::string AchievementName(const AchievementInfo& a) {
    if (a.chapter < 0) {
        return Tr("services.ach.first.name");
    }
    const std::string planet = PlanetName(a.chapter);
    if (a.level == 6) {
        return Tr("services.ach.planet.name", {planet});
    }
    return Tr("services.ach.item.name", {planet, std::to_string(a.level)});
}

std::string AchievementDescription(const AchievementInfo& a) {
    if (a.chapter < 0) {
        return Tr("services.ach.first.desc");
    }
    const std::string planet = PlanetName(a.chapter);
    if (a.level == 6) {
        return Tr("services.ach.planet.desc", {planet});
    }
    // Levels 1 to 5 each have a text of their own; 5 is the default branch, as 6 has been dealt
    // with above.
    switch (a.level) {
        case 1:
            return Tr("services.ach.item1.desc", {planet});
        case 2:
            return Tr("services.ach.item2.desc", {planet});
        case 3:
            return Tr("services.ach.item3.desc", {planet});
        case 4:
            return Tr("services.ach.item4.desc", {planet});
        default:
            return Tr("services.ach.item5.desc", {planet});
    }
}

AchievementScreen& OpenAchievementScreen(eng::World& world) {
    Object& canvas = OverlayScreen(world, "AchievementScreen", Color{0.08f, 0.05f, 0.12f, 0.75f});
    Object& panel = ScreenPanel(canvas, Tr("services.ach.title"));
    auto& screen = canvas.add_component<AchievementScreen>();
    ProfileHeader(panel, 700);

    const GPGSMng* gpgs = GPGSMng::GetInstance();
    std::map<std::string, CloudFolderClient::Achievement> stored;
    // Signed out, or without the service, the map stays empty and every row is drawn as locked.
    if (gpgs != nullptr && gpgs->CheckLogin()) {
        stored = gpgs->GameServices()->Achievements();
    }
    const auto& all = AllAchievements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const AchievementInfo& a = all[i];
        const auto it = stored.find(a.id);
        // Being in the stored map is not enough: an entry at 60 percent still counts as locked.
        const bool unlocked = it != stored.end() && it->second.progress >= 100;
        // The height repeats on each page, from 530 for the first row down to 530 - 7 * 166 = -632
        // for the eighth. Rows 0, 8, 16 and 24 therefore share one place until ShowPage hides all
        // but one page.
        const float y = 530 - static_cast<float>(i % AchievementScreen::rowsPerPage) * 166;
        Object& row = RoundPanel(panel, std::string("Row_") + a.id, {0, y}, {920, 154},
                                 unlocked ? Color::white() : Color{1, 1, 1, 0.55f});
        // The state is part of the key because the locked and unlocked icons are different
        // pictures.
        const std::string iconKey = "services/ach/" + std::to_string(a.chapter) + "_" +
                                    std::to_string(a.level) + (unlocked ? "_on" : "_off");
        SpriteObj(row, "Icon", {-390, 0}, {116, 116},
                  ServicesSprite(world, iconKey, 160, 160, [a, unlocked] {
                      // The entry and its state are captured by value, so the painter does not
                      // depend on this loop's variables.
                      return art::DrawAchievementIcon(160, a.chapter, a.level, unlocked);
                  }));
        Object& name = ui::Label(row, "Name", AchievementName(a), {40, 46}, 34,
                                 unlocked ? kInk : kSoft, {740, 50});
        name.get_component<eng::Text>()->align = eng::Text::Align::Left;
        name.get_component<eng::Text>()->bold = true;
        // The description may take two lines; the state has the bottom line to itself.
        Object& desc = ui::Label(row, "Description", AchievementDescription(a), {40, -8}, 25, kSoft,
                                 {740, 60});
        desc.get_component<eng::Text>()->align = eng::Text::Align::TopLeft;
        // The date is read through the iterator in the unlocked branch alone; for a locked row the
        // iterator may be the map's end.
        Object& state = ui::Label(row, "State",
                                  unlocked ? Tr("services.ach.unlocked", {it->second.unlockedAt})
                                           : Tr("services.ach.locked"),
                                  {40, -56}, 24, unlocked ? kAccent : kSoft, {740, 36});
        state.get_component<eng::Text>()->align = eng::Text::Align::Right;
        screen.rows.push_back(&row);
    }
    AchievementScreen* s = &screen;
    // The page buttons do no range check of their own. On the first page this asks for page -1 and
    // ShowPage turns it into 0.
    TextButton(panel, "PrevButton", "<", {-380, -830}, {150, 110}, [s] {
        Click();
        s->ShowPage(s->page - 1);
    });
    TextButton(panel, "NextButton", ">", {-120, -830}, {150, 110}, [s] {
        Click();
        s->ShowPage(s->page + 1);
    });
    screen.pageText =
        ui::Label(panel, "Page", "", {-250, -830}, 36, kInk, {120, 80}).get_component<eng::Text>();
    TextButton(panel, "CloseButton", Tr("services.close"), {280, -830}, {340, 110}, [s] {
        Click();
        s->Close();
    });
    // No score is ever submitted, so the totals stand where a leaderboard would be.
    TextButton(panel, "TotalsButton", Tr("services.button.totals"), {330, 700}, {240, 100}, [] {
        Click();
        if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
            gpgs->ShowLeaderBoard();
        }
    });
    // This has to come after the rows and the page label exist, as it hides the other pages' rows
    // and writes the label.
    screen.ShowPage(0);
    TakeBackKey(screen.belowBack,
                popupOnDelegate::Of("AchievementScreen.Close", &screen, &AchievementScreen::Close));
    return screen;
}

LeaderboardScreen& OpenLeaderboardScreen(eng::World& world) {
    Object& canvas = OverlayScreen(world, "LeaderboardScreen", Color{0.08f, 0.05f, 0.12f, 0.75f});
    Object& panel = ScreenPanel(canvas, Tr("services.board.title"));
    auto& screen = canvas.add_component<LeaderboardScreen>();
    ProfileHeader(panel, 700);
    DataBase* db = DataBase::GetInstance();
    const eng::Prefs& prefs = world.prefs();
    for (int c = 0; c < 4; ++c) {
        // Without a database the counts stay 0, and the chapter's card is still drawn.
        int pictures = 0, total = 0, bigMaps = 0, bigTotal = 0, zones = 0, zoneTotal = 0;
        if (db != nullptr) {
            const auto& set = db->mapKeySet[static_cast<std::size_t>(c)];
            total = static_cast<int>(set.normalMapKeySet.size());
            bigTotal = static_cast<int>(set.bigMapKeySet.size());
            pictures = db->CurClearNormalMapSettingNum(c);
            bigMaps = db->CurClearBigMapNum(c);
            for (const std::string& key : set.bigMapKeySet) {
                // A big map whose key has no loaded data still counts in the big map total but
                // adds no zones.
                if (const MapData* map = db->mapData.find(key)) {
                    const ZonesToPlay count = CountZonesToPlay(prefs, key, *map);
                    zones += count.cleared;
                    zoneTotal += count.total;
                }
            }
        }
        // The cards are 300 high and 330 apart, at 460, 130, -200 and -530, which leaves a gap of
        // 30 between them.
        const float y = 460 - static_cast<float>(c) * 330;
        Object& row =
            RoundPanel(panel, "Chapter" + std::to_string(c), {0, y}, {920, 300}, Color::white());
        // This is the key the achievement list builds for an unlocked level 6, with the same
        // drawing arguments. Change the two together, or one key would name two pictures.
        SpriteObj(row, "Icon", {-360, 0}, {170, 170},
                  ServicesSprite(world, "services/ach/" + std::to_string(c) + "_6_on", 160, 160,
                                 [c] { return art::DrawAchievementIcon(160, c, 6, true); }));
        ui::Label(row, "Planet", PlanetName(c), {80, 95}, 44, kInk, {700, 64})
            .get_component<eng::Text>()
            ->bold = true;
        const std::string lines[3] = {
            Tr("services.board.pictures", {std::to_string(pictures), std::to_string(total)}),
            Tr("services.board.bigmaps", {std::to_string(bigMaps), std::to_string(bigTotal)}),
            Tr("services.board.zones", {std::to_string(zones), std::to_string(zoneTotal)})};
        for (int l = 0; l < 3; ++l) {
            ui::Label(row, "Line" + std::to_string(l), lines[l],
                      {80, 25 - static_cast<float>(l) * 60}, 34, kSoft, {700, 50});
        }
    }
    LeaderboardScreen* s = &screen;
    TextButton(panel, "CloseButton", Tr("services.close"), {0, -830}, {400, 110}, [s] {
        Click();
        s->Close();
    });
    TakeBackKey(screen.belowBack,
                popupOnDelegate::Of("LeaderboardScreen.Close", &screen, &LeaderboardScreen::Close));
    return screen;
}

}  // namespace tessera

void AchievementScreen::ShowPage(int p) {
    // The inner max keeps the upper bound at 0 when there are no rows; std::clamp needs its upper
    // bound not to be below the lower one. With 25 rows there are (25 + 7) / 8 = 4 pages, so a
    // request for page 4 stays on page 3.
    page = std::clamp(p, 0, std::max(0, PageCount() - 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (eng::Object* row = rows[i].get()) {
            // Integer division gives a row's page: rows 0 to 7 are on page 0, and row 24 is alone
            // on page 3.
            row->set_active(static_cast<int>(i) / rowsPerPage == page);
        }
    }
    if (eng::Text* t = pageText.get()) {
        t->text = std::to_string(page + 1) + "/" + std::to_string(PageCount());
    }
}

// The back key goes first, because belowBack is a member of this component and goes away with the
// object tree.
void AchievementScreen::Close() {
    tessera::GiveBackKey(belowBack);
    tessera::RootOf(object()).destroy();
}

// Same order as for the achievements: belowBack must be used before the tree that holds it is
// destroyed.
void LeaderboardScreen::Close() {
    tessera::GiveBackKey(belowBack);
    tessera::RootOf(object()).destroy();
}
