// A short notice over whatever scene is showing (a toast): a line or two of text for a few
// seconds, which a tap dismisses early. It lives beside the long-lived controllers, so it stays
// on screen through a scene change.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class World;
class Object;
}  // namespace eng

class Notice : public eng::Behaviour<Notice> {
  public:
    static constexpr float showSeconds = 5;

    // Shows the text, replacing what a notice already shows.
    static Notice& Show(eng::World& world, const std::string& text, float seconds = showSeconds);
    // The notice, once one has been shown; null before.
    static Notice* Find(eng::World& world);

    bool Showing() const;
    void Hide();

    std::string text;
    float secondsLeft = 0;
    eng::Ref<eng::Object> panel;  // the card: its rectangle is what a tap dismisses
    void remap_refs(const eng::CloneMap& map) override { map.remap(panel); }

  protected:
    void update() override;
};
